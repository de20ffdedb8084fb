#include "gfx/PdfDocument.h"
#include "shell/platform/PdfFilePrintDialogs.h"
#include "shell/platform/PrintPaper.h"
#include "shell/platform/PrintService.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "TestPaths.h"

using namespace shell;

namespace {

constexpr float kPointsPerMm = 72.0f / 25.4f;

// Two 200 x 150 mm pages, each with a black 10 mm square 20 mm from the left
// and (page number x 20) mm from the top.
QByteArray twoPagePdf() {
    gfx::PdfDocument pdf;
    for (int page = 1; page <= 2; ++page) {
        gfx::Canvas* canvas = pdf.beginPage(200 * kPointsPerMm, 150 * kPointsPerMm);
        canvas->drawRect(gfx::Rect::fromXYWH(20 * kPointsPerMm, page * 20 * kPointsPerMm, 10 * kPointsPerMm,
                                             10 * kPointsPerMm),
                         gfx::Paint(gfx::colorARGB(255, 0, 0, 0)));
    }
    EXPECT_TRUE(pdf.close());
    return QByteArray(reinterpret_cast<const char*>(pdf.bytes().data()), qsizetype(pdf.bytes().size()));
}

QString run(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " missing: scripts/setup installs poppler-utils";
    QProcess process;
    process.start(path, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfInfo { int pages = 0; double widthPt = 0, heightPt = 0; };

PdfInfo pdfInfo(const QString& file) {
    const QString text = run("pdfinfo", {file});
    PdfInfo info;
    info.pages = QRegularExpression(R"(Pages:\s+(\d+))").match(text).captured(1).toInt();
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(text);
    info.widthPt = size.captured(1).toDouble();
    info.heightPt = size.captured(2).toDouble();
    return info;
}

// The dark pixels' box on a page rendered at 10 pixels per millimetre.
QRect markOnPage(const QString& file, int page, const QString& prefix) {
    run("pdftoppm", {"-r", "254", "-png", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
                     file, prefix});
    const QImage image = QImage(prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
    EXPECT_FALSE(image.isNull());
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] >= 128) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

TEST(PrintPaper, MaterialSizeChoosesPaperAndOrientation) {
    struct Case { const char* material; std::optional<QPageSize::PageSizeId> size; std::optional<QPageLayout::Orientation> orientation; };
    const Case cases[] = {
        {"12-inch-by-12-inch", QPageSize::JisB4, QPageLayout::Landscape},
        {"24-inch-by-12-inch", QPageSize::A4, QPageLayout::Portrait},
        {"24-inch-by-12-inch-mat", QPageSize::A4, QPageLayout::Portrait},
        {"12-INCH-BY-12-INCH", QPageSize::A4, QPageLayout::Portrait},
        {"a4-LANDSCAPE", QPageSize::A4, QPageLayout::Landscape},
        {"Letter-Landscape", QPageSize::Letter, QPageLayout::Landscape},
        {"JIS B5-portrait", QPageSize::JisB5, QPageLayout::Portrait},
        {"b5-", QPageSize::B5, std::nullopt},
        {"A3-sideways", QPageSize::A3, QPageLayout::Portrait},
        {"nosuchpaper-landscape", std::nullopt, QPageLayout::Landscape},
        {"", std::nullopt, std::nullopt},
    };
    const QList<QPageSize> media = AllNamedPageSizes();
    for (const Case& c : cases) {
        const PrintPaper paper = ChoosePrintPaper(c.material, media);
        EXPECT_EQ(paper.pageSize ? std::optional(paper.pageSize->id()) : std::nullopt, c.size) << c.material;
        EXPECT_EQ(paper.orientation, c.orientation) << c.material;
    }
}

TEST(PrintService, PagesPrintAtTrueSizeOnTheSheetOrTheMaterialsPaper) {
    QTemporaryDir dir;
    auto dialogs = std::make_shared<PdfFilePrintDialogs>(QString());
    PrintService service(dialogs);
    const QByteArray pdf = twoPagePdf();

    struct Case { const char* material; QSizeF hintMm; double widthPt, heightPt; };
    const Case cases[] = {
        // The sheet of the size hint, upright, whatever the material's name.
        {"12-inch-by-12-inch", {304.8, 304.8}, 864, 864},
        {"a4-landscape", {297, 210}, 297 * kPointsPerMm, 210 * kPointsPerMm},
        {"", {200, 150}, 200 * kPointsPerMm, 150 * kPointsPerMm},
        // Without a hint, the material size's paper.
        {"12-inch-by-12-inch", {}, 364 * kPointsPerMm, 257 * kPointsPerMm}, // JIS B4 landscape
        {"A5-landscape", {}, 210 * kPointsPerMm, 148 * kPointsPerMm},
    };
    int printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        service.SetPrintingPaperSizeHint(float(c.hintMm.width()), float(c.hintMm.height()));
        dialogs->SetOutputPath(dir.filePath(QString("print-%1.pdf").arg(printed)));
        ASSERT_TRUE(QCoro::waitFor(service.Print(pdf, QString("Project"), QString("job"), QString(c.material))));
        EXPECT_EQ(dialogs->TimesShown(), ++printed);
        const PdfInfo info = pdfInfo(dialogs->OutputPath());
        EXPECT_EQ(info.pages, 2);
        EXPECT_NEAR(info.widthPt, c.widthPt, 1.0);
        EXPECT_NEAR(info.heightPt, c.heightPt, 1.0);
        for (int page = 1; page <= 2; ++page) {
            const QRect mark = markOnPage(dialogs->OutputPath(), page, dir.filePath(QString("page-%1-%2").arg(printed).arg(page)));
            EXPECT_NEAR(mark.width(), 100, 2) << "page " << page;  // 10 mm at 10 pixels per mm
            EXPECT_NEAR(mark.height(), 100, 2) << "page " << page;
            EXPECT_NEAR(mark.left(), 200, 2) << "page " << page;
            EXPECT_NEAR(mark.top(), page * 200, 2) << "page " << page;
        }
    }
    QDir().mkpath(testing_support::ArtifactsPath());
    QFile::remove(testing_support::ArtifactsPath(QStringLiteral("/PrintService_page.png")));
    QFile::copy(dir.filePath("page-1-1.png"), testing_support::ArtifactsPath(QStringLiteral("/PrintService_page.png")));
}

TEST(PrintService, TheSheetIsPrintedOnItsOwnPaperAfterTheDialogChoseAnother) {
    QTemporaryDir dir;
    const QString output = dir.filePath("accepted.pdf");
    // Qt's dialog, accepted for a PDF file, puts the first paper of its list on
    // the printer when the one set up is not on it.
    auto dialogs = std::make_shared<PdfFilePrintDialogs>(output);
    dialogs->SetPaperChosenInDialog(QPageSize(QPageSize::Letter));
    PrintService service(dialogs);
    service.SetPrintingPaperSizeHint(304.8f, 304.8f);
    ASSERT_TRUE(QCoro::waitFor(service.Print(twoPagePdf(), QString("x"), QString("x"), QString("12-inch-by-12-inch"))));
    const PdfInfo info = pdfInfo(output);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.widthPt, 864, 1.0);
    EXPECT_NEAR(info.heightPt, 864, 1.0);
}

TEST(PrintService, InputThatIsNotAPdfOpensNoDialog) {
    QTemporaryDir dir;
    auto dialogs = std::make_shared<PdfFilePrintDialogs>(dir.filePath("never.pdf"));
    PrintService service(dialogs);
    for (const QByteArray& bytes : {QByteArray("not a pdf"), QByteArray(), QByteArray("%PDF-1.4\ntruncated")})
        EXPECT_FALSE(QCoro::waitFor(service.Print(bytes, QString("x"), QString("x"), QString("12-inch-by-12-inch"))));
    EXPECT_EQ(dialogs->TimesShown(), 0);
    EXPECT_FALSE(QFile::exists(dialogs->OutputPath()));

    // A readable document after a refused one prints normally.
    EXPECT_TRUE(QCoro::waitFor(service.Print(twoPagePdf(), QString("x"), QString("x"), QString())));
    EXPECT_EQ(dialogs->TimesShown(), 1);
    EXPECT_EQ(pdfInfo(dialogs->OutputPath()).pages, 2);
}
