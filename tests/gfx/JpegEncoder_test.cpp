// JPEG encoding checked by decoding the result again, and turning pictures.
#include "gfx/Codec.h"
#include "gfx/ImageRotation.h"
#include "gfx/JpegEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace gfx;

// Four quadrants: red, green, blue, half-transparent white.
Bitmap quadrants(ColorType type, int width = 64, int height = 32) {
    Bitmap bitmap = Bitmap::make(width, height, type);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            bitmap.setPixel(x, y, !bottom ? (right ? 0xFF00FF00u : 0xFFFF0000u) : (right ? 0x80FFFFFFu : 0xFF0000FFu));
        }
    return bitmap;
}

bool near(Color a, Color b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

TEST(JpegEncoderTest, ColoursSurviveARoundTripAndTranslucencyLiesOverBlack) {
    for (ColorType type : {ColorType::RGBA8888Premul, ColorType::RGBA8888Unpremul, ColorType::ARGB32Premul,
                           ColorType::RGB888x}) {
        const auto jpeg = JpegEncoder::encode(Image::fromBitmap(quadrants(type)), 90);
        ASSERT_TRUE(jpeg) << int(type);
        const DecodeResult decoded = Codec::decode(*jpeg);
        ASSERT_TRUE(decoded.ok()) << decoded.message;
        ASSERT_EQ(decoded.image.width(), 64);
        ASSERT_EQ(decoded.image.height(), 32);
        const Color grey = type == ColorType::RGB888x ? 0xFFFFFFFFu : 0xFF808080u; // the opaque type drops alpha
        EXPECT_TRUE(near(decoded.image.getPixel(8, 8), 0xFFFF0000u, 12)) << int(type);
        EXPECT_TRUE(near(decoded.image.getPixel(56, 8), 0xFF00FF00u, 12)) << int(type);
        EXPECT_TRUE(near(decoded.image.getPixel(8, 24), 0xFF0000FFu, 12)) << int(type);
        EXPECT_TRUE(near(decoded.image.getPixel(56, 24), grey, 12)) << int(type) << std::hex << " "
                                                                      << decoded.image.getPixel(56, 24);
    }
}

TEST(JpegEncoderTest, QualityShapesTheSizeAndBadInputGivesNothing) {
    Bitmap noise = Bitmap::make(96, 96, ColorType::RGBA8888Premul);
    std::srand(7);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            noise.setPixel(x, y, colorARGB(255, std::rand() & 0xFF, std::rand() & 0xFF, std::rand() & 0xFF));
    const auto low = JpegEncoder::encode(noise, 10), high = JpegEncoder::encode(noise, 95);
    ASSERT_TRUE(low && high);
    EXPECT_LT(low->size() * 2, high->size());

    EXPECT_FALSE(JpegEncoder::encode(Image(), 80));
    EXPECT_FALSE(JpegEncoder::encode(Bitmap(), 80));
    EXPECT_FALSE(JpegEncoder::encode(noise, -1));
    EXPECT_FALSE(JpegEncoder::encode(noise, 101));
}

TEST(ImageRotationTest, TurnsClockwiseOnACanvasThatFitsThePicture) {
    const Image source = Image::fromBitmap(quadrants(ColorType::RGBA8888Premul));
    const Image quarter = ImageRotation::rotate(source, 90);
    ASSERT_EQ(quarter.width(), 32);
    ASSERT_EQ(quarter.height(), 64);
    // Clockwise: the red top-left quadrant goes to the top right, blue (bottom left) to the top left.
    EXPECT_TRUE(near(quarter.getPixel(24, 8), 0xFFFF0000u, 2)) << std::hex << quarter.getPixel(24, 8);
    EXPECT_TRUE(near(quarter.getPixel(8, 8), 0xFF0000FFu, 2)) << std::hex << quarter.getPixel(8, 8);
    EXPECT_TRUE(near(quarter.getPixel(24, 56), 0xFF00FF00u, 2));

    const Image eighth = ImageRotation::rotate(source, -45);
    EXPECT_EQ(eighth.width(), 68); // 96 / sqrt(2) = 67.9
    EXPECT_EQ(eighth.height(), 68);
    EXPECT_EQ(colorGetA(eighth.getPixel(0, 0)), 0u) << "corners outside the picture stay transparent";

    EXPECT_TRUE(ImageRotation::rotate(Image(), 30).isNull());
    EXPECT_TRUE(ImageRotation::rotate(source, std::numeric_limits<float>::quiet_NaN()).isNull());
}

} // namespace
