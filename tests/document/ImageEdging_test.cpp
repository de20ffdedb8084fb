#include "geometry/imaging/ImageEdger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ImageEdger = geometry::Imaging::ImageEdger;

namespace {

constexpr gfx::Color kContent = 0xFF204060u;
constexpr gfx::Color kFaintContent = 0x01204060u; // any alpha above 0 is content

// 'c' content, 'f' faint content, ' ' transparent.
gfx::Bitmap bitmapOf(const std::vector<std::string>& rows) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                                           gfx::ColorType::RGBA8888Unpremul);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, rows[y][x] == 'c' ? kContent : rows[y][x] == 'f' ? kFaintContent : 0u);
    return bitmap;
}

// 'c'/'f' content, 'g' grey ring, 'w' white ring, '_' transparent, '?' other.
std::vector<std::string> marksOf(const gfx::Bitmap& bitmap) {
    std::vector<std::string> rows(bitmap.height(), std::string(bitmap.width(), '?'));
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const gfx::Color c = bitmap.getPixel(x, y);
            char& ch = rows[y][x];
            if (gfx::colorGetA(c) == 0) ch = '_';
            else if (c == ImageEdger::kFirstRingColor) ch = 'g';
            else if (c == ImageEdger::kSecondRingColor) ch = 'w';
            else if (c == kContent) ch = 'c';
            else if (gfx::colorGetA(c) == 1) ch = 'f'; // colour of alpha 1 does not survive premultiplying
        }
    return rows;
}

} // namespace

TEST(ImageEdger, RingsThenCrop) {
    struct Case {
        const char* name;
        std::vector<std::string> source;
        gfx::ColorType type;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"single pixel: plus of grey, diamond of white, 5 x 5 crop",
         {"   ", " c ", "   "}, gfx::ColorType::RGBA8888Premul,
         {"__w__", "_wgw_", "wgcgw", "_wgw_", "__w__"}},
        {"content on the edge: rings in the padding, nothing to crop",
         {"cf"}, gfx::ColorType::RGBA8888Unpremul,
         {"__ww__", "_wggw_", "wgcfgw", "_wggw_", "__ww__"}},
        {"fully transparent: padded, uncropped",
         {"  ", "  "}, gfx::ColorType::RGBA8888Unpremul,
         {"______", "______", "______", "______", "______", "______"}},
        {"two specks whose rings reach every side: nothing to crop",
         {"c   ", "    ", "   c"}, gfx::ColorType::RGBA8888Unpremul,
         {"__w_____", "_wgw____", "wgcgww__", "_wgwwgw_", "__wwgcgw", "____wgw_", "_____w__"}},
    };
    for (const Case& c : cases) {
        const gfx::Bitmap result = ImageEdger::ApplyAndCrop(bitmapOf(c.source));
        EXPECT_EQ(result.colorType(), c.type) << c.name;
        EXPECT_EQ(marksOf(result), c.expected) << c.name;
    }
    EXPECT_TRUE(ImageEdger::ApplyAndCrop(gfx::Bitmap()).isNull());
}

TEST(ImageEdger, PremultipliedBuffersGetPremultipliedRings) {
    for (const bool premultiplied : {false, true}) {
        const ImageEdger::Bitmap source{premultiplied, {0xFF000000u}, 1, 1};
        const ImageEdger::Bitmap edged = ImageEdger::Apply(source);
        ASSERT_EQ(edged.width, 5);
        ASSERT_EQ(edged.height, 5);
        EXPECT_EQ(edged.isBitmapPremultipliedAlpha, premultiplied);
        EXPECT_EQ(edged.pixels[12], 0xFF000000u);                              // content untouched
        EXPECT_EQ(edged.pixels[7], 0xFF808080u);                               // grey either way
        EXPECT_EQ(edged.pixels[2], premultiplied ? 0x80808080u : 0x80FFFFFFu); // white at half opacity
        EXPECT_EQ(edged.pixels[0], 0u);
    }
}

TEST(ImageEdger, CropBoxNeedsContentWiderAndHigherThanOnePixel) {
    struct Case {
        std::vector<std::string> rows;
        std::optional<gfx::IRect> crop;
    };
    const Case cases[] = {
        {{"    ", " cc ", " cc ", "    "}, gfx::IRect{1, 1, 2, 2}},
        {{"    ", " c  ", "    "}, std::nullopt},
        {{"   ", "   "}, std::nullopt},
        {{"cc", "cc"}, std::nullopt},
        {{"c  ", "  f"}, std::nullopt}, // whole picture
        {{"c   ", "  f "}, gfx::IRect{0, 0, 2, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageEdger::GetCropCoordinates(bitmapOf(c.rows)), c.crop) << c.rows[0];
}

TEST(ImageEdger, WordOrderSwapsRedAndBlue) {
    EXPECT_EQ(ImageEdger::ColorToWord(0x11223344u), 0x11443322u);
    EXPECT_EQ(ImageEdger::WordToColor(0x11443322u), 0x11223344u);
    EXPECT_EQ(ImageEdger::PremultiplyWord(0x80FF4000u), 0x80802000u);
}
