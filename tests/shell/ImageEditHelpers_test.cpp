// Pictures turned and encoded as JPEG for uploads.
#include "gfx/Codec.h"
#include "gfx/JpegEncoder.h"
#include "shell/images/ImageEditHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageEditHelpersTest, ToRotatedJpegTurnsOnlyBeyondAThousandthOfADegree) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(40, 20, gfx::ColorType::RGBA8888Premul);
    bitmap.eraseColor(0xFF3366CCu);
    const gfx::Image image = gfx::Image::fromBitmap(bitmap);
    struct Case {
        float angle;
        int width, height;
    } cases[] = {{0, 40, 20}, {0.0005f, 40, 20}, {-0.0009f, 40, 20}, {90, 20, 40}, {-90, 20, 40}, {180, 40, 20}};
    for (const Case& c : cases) {
        const auto jpeg = shell::ImageEditHelpers::ToRotatedJpeg(image, c.angle);
        ASSERT_TRUE(jpeg) << c.angle;
        const gfx::DecodeResult decoded = gfx::Codec::decode(*jpeg);
        ASSERT_TRUE(decoded.ok()) << c.angle;
        EXPECT_EQ(gfx::Codec::detectFormat(*jpeg), gfx::ImageFormat::Jpeg);
        EXPECT_EQ(decoded.image.width(), c.width) << c.angle;
        EXPECT_EQ(decoded.image.height(), c.height) << c.angle;
    }
    // Below the threshold the picture itself is encoded, at quality 80.
    EXPECT_EQ(shell::ImageEditHelpers::ToRotatedJpeg(image, 0.0005f), gfx::JpegEncoder::encode(image, 80));
    EXPECT_NE(shell::ImageEditHelpers::ToRotatedJpeg(image, 0), gfx::JpegEncoder::encode(image, 95));
    EXPECT_FALSE(shell::ImageEditHelpers::ToRotatedJpeg(gfx::Image(), 90));
}

} // namespace
