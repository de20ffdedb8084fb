#include "gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace gfx;

namespace {

struct TypeCase {
    ColorType type;
    int bytesPerPixel;
    Color zeroPixel;
    Color storedAs0x80FF4020; // what getPixel returns after setPixel(0x80FF4020)
};

const TypeCase kTypes[] = {
    {ColorType::RGBA8888Premul, 4, 0x00000000, 0x80FF4020},
    {ColorType::RGBA8888Unpremul, 4, 0x00000000, 0x80FF4020},
    {ColorType::Alpha8, 1, 0x00000000, 0x80000000},
    {ColorType::RGB888x, 4, 0xFF000000, 0xFFFF4020},
    {ColorType::ARGB32Premul, 4, 0x00000000, 0x80FF4020},
};

} // namespace

TEST(Bitmap, AllocatesZeroedPixelsOfEveryType) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.allocate(7, 5, c.type));
        EXPECT_EQ(bitmap.width(), 7);
        EXPECT_EQ(bitmap.height(), 5);
        EXPECT_EQ(bitmap.colorType(), c.type);
        EXPECT_GE(bitmap.rowBytes(), size_t(7 * c.bytesPerPixel));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) ASSERT_EQ(bitmap.getPixel(x, y), c.zeroPixel);

        bitmap.setPixel(3, 2, 0x80FF4020);
        EXPECT_EQ(bitmap.getPixel(3, 2), c.storedAs0x80FF4020);
        EXPECT_EQ(bitmap.getPixel(2, 2), c.zeroPixel);
        EXPECT_EQ(bitmap.getPixel(-1, 0), 0u) << "outside reads transparent";
    }
}

TEST(Bitmap, RefusesImpossibleSizes) {
    const int sizes[][2] = {{0, 5}, {5, 0}, {-3, 4}, {100000, 100000}};
    for (const auto& s : sizes) {
        Bitmap bitmap = Bitmap::make(s[0], s[1], ColorType::RGBA8888Premul);
        EXPECT_TRUE(bitmap.isNull());
        EXPECT_EQ(bitmap.colorType(), ColorType::Unknown);
        EXPECT_EQ(bitmap.pixels(), nullptr);
    }
}

TEST(Bitmap, PremultipliedBytesInMemory) {
    Bitmap bitmap = Bitmap::make(2, 2, ColorType::RGBA8888Premul);
    bitmap.setPixel(1, 1, 0x80FF4020);
    const std::uint8_t* p = bitmap.pixels() + bitmap.rowBytes() + 4;
    EXPECT_EQ(p[0], 0x80); // R premultiplied
    EXPECT_EQ(p[1], 0x20);
    EXPECT_EQ(p[2], 0x10);
    EXPECT_EQ(p[3], 0x80);
}

TEST(Bitmap, ArgbWordsInMemory) {
    Bitmap bitmap = Bitmap::make(2, 2, ColorType::ARGB32Premul);
    bitmap.setPixel(1, 1, 0x80FF4020);
    std::uint32_t word;
    std::memcpy(&word, bitmap.pixels() + bitmap.rowBytes() + 4, 4);
    EXPECT_EQ(word, 0x80802010u); // premultiplied
}

TEST(Bitmap, SubsetCopiesTheClippedArea) {
    Bitmap bitmap = Bitmap::make(10, 10, ColorType::RGBA8888Unpremul);
    bitmap.setPixel(3, 2, 0xFF112233);
    bitmap.setPixel(9, 9, 0xFF445566);

    Bitmap inner = bitmap.extractSubset(2, 1, 4, 4);
    ASSERT_EQ(inner.width(), 4);
    EXPECT_EQ(inner.getPixel(1, 1), 0xFF112233u);

    Bitmap corner = bitmap.extractSubset(8, 8, 10, 10);
    ASSERT_EQ(corner.width(), 2);
    ASSERT_EQ(corner.height(), 2);
    EXPECT_EQ(corner.getPixel(1, 1), 0xFF445566u);

    EXPECT_TRUE(bitmap.extractSubset(20, 20, 3, 3).isNull());

    inner.setPixel(1, 1, 0);
    EXPECT_EQ(bitmap.getPixel(3, 2), 0xFF112233u) << "a subset is a copy";
}

TEST(Bitmap, CopiesAreIndependent) {
    Bitmap a = Bitmap::make(3, 3, ColorType::RGBA8888Premul);
    a.eraseColor(0xFF0000FF);
    Bitmap b = a;
    b.setPixel(0, 0, 0xFFFF0000);
    std::uint8_t* raw = b.pixels();
    raw[4 * 1 + 1] = 0xFF; // green into pixel (1, 0) of b only
    EXPECT_EQ(a.getPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(a.getPixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(b.getPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel(1, 0), 0xFF00FFFFu);
    EXPECT_EQ(a.getPixel(2, 2), 0xFF0000FFu) << "erase fills every pixel";
}

TEST(Bitmap, EraseFillsEveryPixelOfEveryType) {
    // An odd width leaves padding at the end of one-byte rows.
    constexpr int kWidth = 5, kHeight = 3;
    constexpr Color kColor = 0x80FF4020;
    for (const ColorType type : {ColorType::ARGB32Premul, ColorType::RGBA8888Premul, ColorType::RGBA8888Unpremul,
                                 ColorType::RGB888x, ColorType::Alpha8}) {
        SCOPED_TRACE(static_cast<int>(type));
        Bitmap one = Bitmap::make(1, 1, type);
        one.setPixel(0, 0, kColor);
        Bitmap bitmap = Bitmap::make(kWidth, kHeight, type);
        bitmap.eraseColor(kColor);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(bitmap.getPixel(x, y), one.getPixel(0, 0)) << x << ", " << y;
        EXPECT_NE(one.getPixel(0, 0), 0u);
    }
}
