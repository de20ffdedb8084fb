#include "FontTestSupport.h"
#include "editor/lettering/CraftingFontProvider.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using editor::CraftingFontProvider;

gfx::TypefacePtr DejaVu(const char* file = "DejaVuSans.ttf") {
    return gfx::Typeface::fromFile((kDejaVuFolder + QString::fromLatin1(file)).toStdString());
}

QImage ToImage(const gfx::Bitmap& bitmap) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(image.scanLine(y), reinterpret_cast<const char*>(bitmap.pixels()) + y * bitmap.rowBytes(),
                    std::size_t(bitmap.width()) * 4);
    return image;
}

// The box of pixels with any ink.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
    return box;
}

struct PngChunks {
    QByteArray ihdr, idat;
};

PngChunks Chunks(const QByteArray& png) {
    PngChunks chunks;
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IHDR") chunks.ihdr = png.mid(at + 8, length);
        if (type == "IDAT") chunks.idat += png.mid(at + 8, length);
        at += 12 + qsizetype(length);
    }
    return chunks;
}

TEST(CraftingFontSample, InkNear32PixelsAndCentred) {
    struct Case {
        const char* file;
        QString text;
    } cases[] = {
        {"DejaVuSans.ttf", QStringLiteral("Font Sample")},
        {"DejaVuSerif-Bold.ttf", QStringLiteral("Font Sample")},
        {"DejaVuSans.ttf", QStringLiteral(".")},          // small ink: a large size
        {"DejaVuSans.ttf", QStringLiteral("ÅgÇ|")},       // accents and descenders
        {"DejaVuSansMono.ttf", QStringLiteral("  x  ")}, // blanks around the ink add nothing
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.file) + " " + c.text.toStdString();
        const gfx::Bitmap bitmap = CraftingFontProvider::DrawSample(DejaVu(c.file), c.text);
        ASSERT_FALSE(bitmap.isNull()) << what;
        EXPECT_NEAR(bitmap.height() - 2, 32, 2) << what;
        const QRect ink = InkBox(ToImage(bitmap));
        // Anti-aliasing may reach into the spare pixel, evenly on both sides.
        EXPECT_NEAR(ink.left(), bitmap.width() - 1 - ink.right(), 1) << what;
        EXPECT_NEAR(ink.top(), bitmap.height() - 1 - ink.bottom(), 1) << what;
        EXPECT_LE(ink.left(), 1) << what;
        EXPECT_LE(ink.top(), 1) << what;
    }
}

TEST(CraftingFontSample, ThePngHoldsTheDrawnPixels) {
    const gfx::TypefacePtr typeface = DejaVu();
    const gfx::Bitmap bitmap = CraftingFontProvider::DrawSample(typeface, QStringLiteral("Font Sample"));
    const shell::ImageSource source = CraftingFontProvider::MakeImage(typeface, QStringLiteral("Font Sample"));
    ASSERT_FALSE(source.isNull());
    ASSERT_TRUE(shell::ImageSource::Lookup(source.Key())) << "QML reaches it through the embedded provider";

    const QByteArray png = source.Bytes();
    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = ToImage(bitmap);
    ASSERT_EQ(decoded.size(), drawn.size());
    int worst = 0; // premultiplied to straight alpha and back rounds by a step at most
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = decoded.pixel(x, y);
            worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                              std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << "transparent around the ink";

    // Every row is Sub-filtered, and zlib was asked for its fastest level.
    const PngChunks chunks = Chunks(png);
    ASSERT_GE(chunks.idat.size(), 2);
    EXPECT_EQ(quint8(chunks.idat[1]) >> 6, 0) << "zlib's FLEVEL of level 1";
    const qsizetype rowBytes = 1 + qsizetype(bitmap.width()) * 4;
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(rowBytes * bitmap.height()), sized.data());
    const QByteArray rows = qUncompress(sized + chunks.idat);
    ASSERT_EQ(rows.size(), rowBytes * bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) EXPECT_EQ(int(rows[y * rowBytes]), 1) << "row " << y;
}

TEST(CraftingFontSample, TextWithoutInkAndNoTypeface) {
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        const gfx::Bitmap bitmap = CraftingFontProvider::DrawSample(DejaVu(), text);
        ASSERT_EQ(bitmap.width(), 1);
        ASSERT_EQ(bitmap.height(), 1);
        const QImage image = QImage::fromData(CraftingFontProvider::MakeImage(DejaVu(), text).Bytes(), "PNG");
        ASSERT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
    EXPECT_TRUE(CraftingFontProvider::DrawSample(nullptr, QStringLiteral("Font Sample")).isNull());
    EXPECT_TRUE(CraftingFontProvider::MakeImage(nullptr, QStringLiteral("Font Sample")).isNull());
}

} // namespace
