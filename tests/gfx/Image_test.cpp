#include "gfx/Canvas.h"
#include "gfx/Image.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace gfx;

TEST(Image, IsASnapshotOfTheBitmap) {
    Bitmap bitmap = Bitmap::make(4, 3, ColorType::RGBA8888Premul);
    bitmap.setPixel(1, 1, 0xFF336699);
    std::uint8_t* raw = bitmap.pixels();

    const Image image = Image::fromBitmap(bitmap);
    bitmap.setPixel(1, 1, 0xFF000000);
    raw[0] = 0xFF; // through a pointer taken before the image was made
    EXPECT_EQ(image.getPixel(1, 1), 0xFF336699u);
    EXPECT_EQ(image.getPixel(0, 0), 0u);
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 3);
    EXPECT_EQ(image.colorType(), ColorType::RGBA8888Premul);

    Bitmap back = image.toBitmap();
    back.setPixel(1, 1, 0xFFFFFFFF);
    EXPECT_EQ(image.getPixel(1, 1), 0xFF336699u) << "writing the bitmap made from it leaves the image alone";
    EXPECT_EQ(back.getPixel(1, 1), 0xFFFFFFFFu);
}

TEST(Image, CopiesShareAndNullIsNull) {
    const Image image = Image::fromBitmap(Bitmap::make(2, 2, ColorType::Alpha8));
    const Image copy = image;
    EXPECT_EQ(copy, image);
    EXPECT_EQ(copy.pixels(), image.pixels());
    EXPECT_NE(image.uniqueId(), 0u);
    EXPECT_NE(Image::fromBitmap(Bitmap::make(2, 2, ColorType::Alpha8)).uniqueId(), image.uniqueId());

    EXPECT_TRUE(Image().isNull());
    EXPECT_TRUE(Image::fromBitmap(Bitmap()).isNull());
    EXPECT_EQ(Image().uniqueId(), 0u);
}

TEST(Image, ReadsFromSeveralThreadsAtOnce) {
    Bitmap bitmap = Bitmap::make(64, 64, ColorType::RGBA8888Premul);
    bitmap.eraseColor(0xFF20A040);
    const Image image = Image::fromBitmap(std::move(bitmap));

    std::vector<Color> seen(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            Bitmap target = Bitmap::make(32, 32, ColorType::RGBA8888Premul);
            Canvas canvas(target);
            Paint filtered;
            filtered.setFilterQuality(Paint::FilterQuality::High);
            for (int n = 0; n < 20; ++n) canvas.drawImageRect(image, Rect::fromLTRB(0, 0, 32, 32), filtered);
            seen[i] = target.getPixel(16, 16);
        });
    for (auto& t : threads) t.join();
    for (Color c : seen) EXPECT_EQ(c, 0xFF20A040u);
}
