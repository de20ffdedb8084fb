#include "gfx/PdfDocument.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace gfx;

namespace {

QByteArray asBytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Every object listed in the cross-reference table starts where it says.
void expectConsistentXref(const QByteArray& pdf) {
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    ASSERT_GE(startxref, 0);
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').first().toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines[1].split(' ')[1].toInt();
    for (int i = 1; i < count; ++i) {
        const qsizetype offset = lines[2 + i].left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(i) + " 0 obj\n")) << "object " << i;
    }
}

// The first stream whose dictionary contains `marker`, inflated.
QByteArray stream(const QByteArray& pdf, const QByteArray& marker) {
    const qsizetype at = pdf.indexOf(marker);
    if (at < 0) return {};
    const qsizetype length = QRegularExpression("/Length (\\d+)").match(QString::fromLatin1(pdf.mid(at, 400))).captured(1).toLongLong();
    const qsizetype start = pdf.indexOf("stream\n", at) + 7;
    QByteArray packed = pdf.mid(start, length);
    packed.prepend(QByteArray("\0\0\0\1", 4)); // qUncompress's size hint; it grows as needed
    return qUncompress(packed);
}

} // namespace

TEST(PdfDocument, PageKeepsItsExactSizeWithAPathAndAnImage) {
    PdfDocument pdf;
    Canvas* canvas = pdf.beginPage(612.5f, 792.25f);
    ASSERT_NE(canvas, nullptr);
    Path path;
    path.moveTo(10, 10).lineTo(100, 10).quadTo(100, 100, 10, 100).close();
    canvas->drawPath(path, Paint(0xFF0080FF));
    Bitmap bitmap = Bitmap::make(2, 2, ColorType::RGBA8888Premul);
    bitmap.eraseColor(0x80FF0000);
    canvas->drawImageRect(Image::fromBitmap(bitmap), Rect::fromLTRB(200, 200, 300, 250), Paint(0x80000000));
    ASSERT_TRUE(pdf.close());

    const QByteArray bytes = asBytes(pdf.bytes());
    ASSERT_TRUE(bytes.startsWith("%PDF-1.4\n"));
    ASSERT_TRUE(bytes.endsWith("%%EOF\n"));
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.5 792.25]"));
    EXPECT_TRUE(bytes.contains("/Type /Pages /Kids [") && bytes.contains("/Count 1"));
    EXPECT_TRUE(bytes.contains("/Subtype /Image /Width 2 /Height 2"));
    EXPECT_TRUE(bytes.contains("/SMask ")) << "a translucent image keeps its alpha";
    EXPECT_TRUE(bytes.contains("/ca 0.5019608")) << "the paint's alpha";
    expectConsistentXref(bytes);

    const QByteArray content = stream(bytes, "<<  /Filter");
    EXPECT_TRUE(content.startsWith("1 0 0 -1 0 792.25 cm\n")) << content.constData();
    EXPECT_TRUE(content.contains("0 0.5019608 1 rg\n10 10 m\n100 10 l\n"));
    EXPECT_TRUE(content.contains("h\nf\n"));
    EXPECT_TRUE(content.contains("200 200 100 50 re W n\n/GA128 gs 100 0 0 -50 200 250 cm\n/Im1 Do")) << content.constData();
}

TEST(PdfDocument, PagesAndRefusals) {
    PdfDocument empty;
    EXPECT_EQ(empty.beginPage(0, 100), nullptr);
    EXPECT_EQ(empty.beginPage(100, NAN), nullptr);
    EXPECT_FALSE(empty.close());
    EXPECT_TRUE(empty.bytes().empty());

    PdfDocument pdf;
    Paint stroke;
    stroke.setStyle(Paint::Style::Stroke);
    stroke.setStrokeCap(Paint::Cap::Round);
    Path line;
    line.moveTo(1, 1).lineTo(2, 2);
    pdf.beginPage(100, 200)->drawPath(line, stroke);
    Canvas* second = pdf.beginPage(300.125f, 400);
    ASSERT_NE(second, nullptr);
    second->save(); // left open: the page still ends balanced
    EXPECT_EQ(pdf.pageCount(), 2);
    ASSERT_TRUE(pdf.close());
    EXPECT_EQ(pdf.beginPage(10, 10), nullptr) << "closed";

    const QByteArray bytes = asBytes(pdf.bytes());
    EXPECT_TRUE(bytes.contains("/Count 2"));
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 100 200]"));
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 300.125 400]"));
    EXPECT_TRUE(stream(bytes, "<<  /Filter").contains("0 w 1 J 0 j 4 M\n")) << "a round-capped hairline";
    expectConsistentXref(bytes);
}

TEST(PdfDocument, DocumentInformationOnlyWhatIsSetAndReadableByPoppler) {
    struct Case {
        const char* name;
        QString producer;
        QDateTime created;
        const char* info; // the /Info dictionary's entries, or none
    };
    const Case cases[] = {
        {"none", {}, {}, nullptr},
        {"producer with delimiters", QStringLiteral("App (v1) \\ x"), {}, " /Producer (App \\(v1\\) \\\\ x)"},
        {"date in UTC", {}, QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7), QTimeZone::utc()),
         " /CreationDate (D:20261217090507Z)"},
        {"date east of UTC", {}, QDateTime(QDate(2026, 1, 2), QTime(23, 0, 0), QTimeZone(5 * 3600 + 30 * 60)),
         " /CreationDate (D:20260102230000+05'30')"},
        {"date west of UTC", {}, QDateTime(QDate(2026, 1, 2), QTime(1, 0, 0), QTimeZone(-3 * 3600)),
         " /CreationDate (D:20260102010000-03'00')"},
        {"non-ASCII producer", QStringLiteral("Zoë"), {}, " /Producer <FEFF005A006F00EB>"},
    };
    for (const Case& c : cases) {
        PdfDocument pdf;
        pdf.setMetadata({c.producer, c.created});
        ASSERT_NE(pdf.beginPage(100, 100), nullptr);
        ASSERT_TRUE(pdf.close());
        const QByteArray bytes = asBytes(pdf.bytes());
        expectConsistentXref(bytes);
        const QByteArray trailer = bytes.mid(bytes.lastIndexOf("trailer"));
        if (!c.info) {
            EXPECT_FALSE(trailer.contains("/Info")) << c.name;
            continue;
        }
        const QString infoRef = QRegularExpression("/Info (\\d+) 0 R").match(QString::fromLatin1(trailer)).captured(1);
        ASSERT_FALSE(infoRef.isEmpty()) << c.name;
        EXPECT_TRUE(bytes.contains("\n" + infoRef.toLatin1() + " 0 obj\n<<" + QByteArray(c.info) + " >>\nendobj"))
            << c.name << "\n" << bytes.constData();
    }
}

TEST(PdfDocument, PopplerReadsTheProducerAndCreationDate) {
    PdfDocument pdf;
    const QDateTime created(QDate(2026, 12, 17), QTime(9, 5, 7), QTimeZone::utc());
    pdf.setMetadata({QStringLiteral("Zoë (test)"), created});
    ASSERT_NE(pdf.beginPage(100, 100), nullptr);
    ASSERT_TRUE(pdf.close());
    QTemporaryDir dir;
    const QString file = dir.filePath("info.pdf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(asBytes(pdf.bytes()));
    out.close();
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    ASSERT_FALSE(pdfinfo.isEmpty()) << "scripts/setup installs poppler-utils";
    QProcess process;
    process.start(pdfinfo, {"-isodates", file});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Producer:\\s+Zoë \\(test\\)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("CreationDate:\\s+2026-12-17T09:05:07(Z|\\+00)"))) << text.toStdString();
}
