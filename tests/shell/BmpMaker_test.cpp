#include "shell/images/BmpMaker.h"
#include "shell/images/QRBitMatrix.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace shell;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

} // namespace

TEST(BmpMaker, TwoByOneFileHeaderAndPixel) {
    BmpMaker bmp(2, 1);
    ASSERT_TRUE(bmp.SetPixel(0, 1, 255, 0, 0, 255));
    const QByteArray& file = bmp.Bytes();
    ASSERT_EQ(file.size(), 62);
    const QByteArray header = bytes({
        'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, // file header
        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 8, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(file.left(54), header);
    EXPECT_EQ(file.mid(54, 4), bytes({0, 0, 0, 0}));
    EXPECT_EQ(file.mid(58, 4), bytes({0, 0, 255, 255}));

    const QImage image = QImage::fromData(file, "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(QColor(image.pixel(1, 0)), QColor(255, 0, 0));
}

TEST(BmpMaker, RowsCountFromTheBottomAndUnitColoursTruncate) {
    BmpMaker bmp(1, 2);
    ASSERT_TRUE(bmp.SetPixel(1, 0, BmpMaker::UnitColor{0.5f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(bmp.Bytes().mid(58, 4), bytes({0, 255, 127, 255}));
    const QImage image = QImage::fromData(bmp.Bytes(), "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(127, 255, 0)); // row 1 is the top row
}

TEST(BmpMaker, PositionsOutsideAreRefusedAndWriteNothing) {
    BmpMaker bmp(2, 2);
    const QByteArray before = bmp.Bytes();
    for (auto [row, col] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1, 2}})
        EXPECT_FALSE(bmp.SetPixel(row, col, 1, 2, 3, 4)) << row << "," << col;
    EXPECT_EQ(bmp.Bytes(), before);

    BmpMaker refused(-3, 5);
    EXPECT_EQ(refused.Bytes().size(), 54);
    EXPECT_FALSE(refused.SetPixel(0, 0, 1, 2, 3, 4));
}

TEST(BmpMaker, GenerateServesTheBytesUnderAFreshKey) {
    BmpMaker bmp(2, 1);
    const ImageSource first = bmp.Generate();
    std::optional<ImageSource> second = bmp.Generate();
    EXPECT_NE(first.Url(), second->Url());
    EXPECT_TRUE(first.Url().toString().startsWith("image://embedded/"));
    EXPECT_EQ(ImageSource::Lookup(first.Key()), bmp.Bytes());
    auto stream = first.OpenRead();
    EXPECT_EQ(stream->readAll(), bmp.Bytes());
    const QString key = second->Key();
    second.reset();
    EXPECT_FALSE(ImageSource::Lookup(key).has_value());
}

TEST(QRBitMatrix, ModulesRowMajorAndOutsideIgnored) {
    QRBitMatrix matrix(3, 2);
    matrix.Set(2, 1, true);
    matrix.Set(3, 0, true);
    matrix.Set(-1, 0, true);
    EXPECT_TRUE(matrix.Get(2, 1));
    EXPECT_FALSE(matrix.Get(1, 2));
    EXPECT_FALSE(matrix.Get(3, 0));
    matrix.Set(2, 1, false);
    EXPECT_FALSE(matrix.Get(2, 1));
}
