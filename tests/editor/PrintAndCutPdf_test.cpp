// The print-and-cut sheet read back by poppler and by a recording canvas.
#include "EditorTestSupport.h"

#include "editor/output/PrintAndCutPdf.h"
#include "gfx/PictureRecorder.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "../support/LocaleScope.h"

#include <QDateTime>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace Pdf = editor::PrintAndCutPdf;

float Points(double mm) { return static_cast<float>(mm / 25.4 * 72.0); }

struct Sheet {
    const char* name;
    float width, height;
    bool portrait;
};
// Sizes of no standard paper, one with a fraction.
const Sheet kPortrait{"portrait", 200, 260, true};
const Sheet kLandscape{"landscape", 280, 190.5f, false};

QString RunTool(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " missing: scripts/setup installs poppler-utils";
    QProcess process;
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfFixture {
    testing_support::LocaleScope english{"en"};
    shell::RemoteConfigStatic config;
    shell::I18n i18n{config, nullptr};
    QTemporaryDir dir;

    QString Write(const QByteArray& bytes, const QString& name) {
        const QString file = dir.filePath(name + ".pdf");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }
    // The page at 10 pixels a millimetre, as grey levels.
    QImage Render(const QString& file) {
        const QString prefix = file.chopped(4);
        RunTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", file, prefix});
        return QImage(prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
    }
};

// Dark at the point (x, y) in millimetres of a page rendered at 10 px/mm.
bool DarkAt(const QImage& page, double x, double y) {
    return qGray(page.pixel(static_cast<int>(x * 10), static_cast<int>(y * 10))) < 128;
}

} // namespace

TEST(PrintAndCutPdf, PageSizeMarginsAndDocumentInformation) {
    PdfFixture f;
    for (const Sheet& sheet : {kPortrait, kLandscape}) {
        SCOPED_TRACE(sheet.name);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const Pdf::PdfStream result =
            Pdf::CreatePdfAsStream(sheet.width, sheet.height, sheet.portrait, {}, f.i18n);
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        ASSERT_TRUE(result.margins.has_value());
        const Pdf::MarginsInMm expected = sheet.portrait ? Pdf::MarginsInMm{9, 9, 9, 19} : Pdf::MarginsInMm{9, 9, 19, 9};
        EXPECT_EQ(*result.margins, expected);
        ASSERT_TRUE(result.stream.startsWith("%PDF-"));

        // The exact size in points, fractions kept.
        const auto box = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                             .match(QString::fromLatin1(result.stream));
        ASSERT_TRUE(box.hasMatch());
        EXPECT_EQ(box.captured(1).toFloat(), Points(sheet.width));
        EXPECT_EQ(box.captured(2).toFloat(), Points(sheet.height));

        const QString info = RunTool("pdfinfo", {"-isodates", f.Write(result.stream, sheet.name)});
        EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(R"(Producer:\s+Larkspur application\n)"))) << info.toStdString();
        EXPECT_FALSE(info.contains(QRegularExpression(R"(\n(Title|Author|Creator|Subject|Keywords|ModDate):)")))
            << info.toStdString();
        const QString created =
            QRegularExpression(R"(CreationDate:\s+(\S+)\n)").match(info).captured(1);
        const QDateTime date = QDateTime::fromString(created, Qt::ISODate);
        ASSERT_TRUE(date.isValid()) << created.toStdString();
        EXPECT_TRUE(date >= before && date <= after) << created.toStdString();
    }
}

TEST(PrintAndCutPdf, CornerMarkersLieOnTheContentRectangle) {
    struct Line {
        float x0, y0, x1, y1;
    };
    // Content rectangle corners: portrait (9, 9)-(191, 241), landscape (9, 9)-(261, 181.5).
    const auto lines = [](float r, float b) {
        return std::vector<Line>{{9, 9, 20, 9},     {9, 9, 9, 20},     {r, 9, r - 11, 9}, {r, 9, r, 20},
                                 {9, b, 20, b},     {9, b, 9, b - 11}, {r, b, r - 11, b}, {r, b, r, b - 11}};
    };
    const struct {
        Sheet sheet;
        std::vector<Line> expected;
    } cases[] = {{kPortrait, lines(191, 241)}, {kLandscape, lines(261, 181.5f)}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet.name);
        // Every marker corner is the corner of the sheet less its margins.
        const Pdf::MarginsInMm m = c.sheet.portrait ? Pdf::marginInMm_Portrait : Pdf::marginInMm_Landscape;
        EXPECT_EQ(c.expected[6].x0, c.sheet.width - m[2]);
        EXPECT_EQ(c.expected[6].y0, c.sheet.height - m[3]);

        gfx::PictureRecorder recorder;
        Pdf::DrawPrintCornerMarkers(recorder.beginRecording(gfx::Rect::fromXYWH(0, 0, 400, 400)), c.sheet.width,
                                    c.sheet.height, c.sheet.portrait);
        const gfx::Picture picture = recorder.finishRecordingAsPicture();
        std::vector<Line> strokes;
        std::vector<gfx::Path> fills;
        for (const gfx::PictureOp& op : picture.ops()) {
            ASSERT_EQ(op.kind, gfx::PictureOp::Kind::DrawPath);
            ASSERT_TRUE(op.paint.has_value());
            EXPECT_EQ(op.paint->getColor(), gfx::colorARGB(255, 0, 0, 0));
            if (op.paint->getStyle() == gfx::Paint::Style::Stroke) {
                EXPECT_EQ(op.paint->getStrokeWidth(), 0.5f);
                const std::vector<gfx::Point> points = op.path.points();
                ASSERT_EQ(points.size(), 2u);
                strokes.push_back({points[0].x, points[0].y, points[1].x, points[1].y});
            } else {
                fills.push_back(op.path);
            }
        }
        ASSERT_EQ(strokes.size(), c.expected.size());
        for (size_t i = 0; i < strokes.size(); ++i) {
            EXPECT_EQ(strokes[i].x0, c.expected[i].x0) << i;
            EXPECT_EQ(strokes[i].y0, c.expected[i].y0) << i;
            EXPECT_EQ(strokes[i].x1, c.expected[i].x1) << i;
            EXPECT_EQ(strokes[i].y1, c.expected[i].y1) << i;
        }
        // The orientation triangle beside the top-left corner, drawn after its two lines.
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(picture.ops()[2].paint->getStyle(), gfx::Paint::Style::Fill);
        const std::vector<gfx::Point> triangle = fills[0].points();
        ASSERT_GE(triangle.size(), 3u);
        EXPECT_EQ(triangle[0], gfx::Point(22, 9));
        EXPECT_EQ(triangle[1], gfx::Point(22, 12));
        EXPECT_EQ(triangle[2], gfx::Point(25, 9));
    }
}

TEST(PrintAndCutPdf, ElementsAreClippedToTheContentAndAnEmptySheetHasTheMarksAlone) {
    PdfFixture f;
    // A black square over the top-left margin and one over the wide margin of each sheet.
    for (const Sheet& sheet : {kPortrait, kLandscape}) {
        SCOPED_TRACE(sheet.name);
        const float w = sheet.width, h = sheet.height;
        const std::string wide = sheet.portrait
                                     ? "M 100 " + std::to_string(h - 40) + " h 40 v 38 h -40 Z"
                                     : "M " + std::to_string(w - 40) + " 100 h 38 v 40 h -38 Z";
        auto doc = OpenKyx(FilledPath("print", "M 2 2 L 60 2 L 60 60 L 2 60 Z", "#000000") +
                               FilledPath("print", wide.c_str(), "#000000"),
                           w, h);
        const std::vector<document::ICraftingDocumentElement*> elements = doc->Elements().toVector();
        ASSERT_EQ(elements.size(), 2u);
        const QImage page = f.Render(
            f.Write(Pdf::CreatePdfAsStream(w, h, sheet.portrait, elements, f.i18n).stream, sheet.name));
        ASSERT_NEAR(page.width(), w * 10, 1.5);

        EXPECT_FALSE(DarkAt(page, 5, 30)) << "left margin";
        EXPECT_FALSE(DarkAt(page, 30, 5)) << "top margin";
        EXPECT_TRUE(DarkAt(page, 9.3, 30));
        EXPECT_TRUE(DarkAt(page, 30, 30));
        if (sheet.portrait) {
            EXPECT_TRUE(DarkAt(page, 120, h - 19.3));
            EXPECT_FALSE(DarkAt(page, 120, h - 18.7)) << "wide bottom margin";
            EXPECT_FALSE(DarkAt(page, 120, h - 5));
        } else {
            EXPECT_TRUE(DarkAt(page, w - 19.3, 120));
            EXPECT_FALSE(DarkAt(page, w - 18.7, 120)) << "wide right margin";
            EXPECT_FALSE(DarkAt(page, w - 5, 120));
        }
    }

    // Without elements only the marks print: dark pixels lie within a quarter
    // millimetre inside the content rectangle's corners (the outer half of each
    // line is clipped) and nowhere else.
    for (const Sheet& sheet : {kPortrait, kLandscape}) {
        SCOPED_TRACE(sheet.name);
        const QImage page =
            f.Render(f.Write(Pdf::CreatePdfAsStream(sheet.width, sheet.height, sheet.portrait, {}, f.i18n).stream,
                             QStringLiteral("empty-") + sheet.name));
        const Pdf::MarginsInMm m = sheet.portrait ? Pdf::marginInMm_Portrait : Pdf::marginInMm_Landscape;
        const QRectF content(QPointF(m[0], m[1]), QPointF(sheet.width - m[2], sheet.height - m[3]));
        QRect dark;
        int darkCount = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    dark |= QRect(x, y, 1, 1);
                    ++darkCount;
                    const QPointF mm((x + 0.5) / 10, (y + 0.5) / 10);
                    const bool nearCorner = (std::abs(mm.x() - content.left()) < 17 ||
                                             std::abs(mm.x() - content.right()) < 12) &&
                                            (std::abs(mm.y() - content.top()) < 12 ||
                                             std::abs(mm.y() - content.bottom()) < 12);
                    ASSERT_TRUE(nearCorner) << "a dark pixel at " << mm.x() << ", " << mm.y();
                }
        EXPECT_NEAR(dark.left() / 10.0, content.left(), 0.15);
        EXPECT_NEAR(dark.top() / 10.0, content.top(), 0.15);
        EXPECT_NEAR((dark.right() + 1) / 10.0, content.right(), 0.15);
        EXPECT_NEAR((dark.bottom() + 1) / 10.0, content.bottom(), 0.15);
        // Eight lines of 11 mm and the small triangle: the half of each 0.5 mm line
        // outside the content is clipped (a whole line would be 5 pixels wide).
        EXPECT_GT(darkCount, 8 * 110 * 2);
        EXPECT_LT(darkCount, 8 * 110 * 4);
    }
}
