#include "geometry/imaging/RemoveBackgroundFilter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace document;

namespace {

// '.' white, '#' black, 'w' off-white (3 from white), ' ' transparent.
gfx::Color colorOf(char c) {
    switch (c) {
    case '.': return gfx::kColorWhite;
    case '#': return gfx::kColorBlack;
    case 'w': return gfx::colorARGB(255, 255, 254, 253);
    default: return gfx::kColorTransparent;
    }
}

gfx::Image picture(const std::vector<std::string>& rows) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                                           gfx::ColorType::RGBA8888Premul);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) bitmap.setPixel(x, y, colorOf(rows[y][x]));
    return gfx::Image::fromBitmap(std::move(bitmap));
}

// The result drawn back: '_' for a removed pixel, else the input's character
// when the pixel kept its colour, '?' otherwise.
std::vector<std::string> filtered(const std::vector<std::string>& rows, bool removeInner, float tolerance,
                                  float pixelGroupValue = 0) {
    std::optional<gfx::Image> result;
    EXPECT_TRUE(geometry::RemoveBackgroundFilter::Process(picture(rows), {255, 255, 255}, pixelGroupValue, removeInner,
                                                tolerance, [&](gfx::Image image) { result = std::move(image); }));
    if (!result) return {};
    std::vector<std::string> out = rows;
    for (int y = 0; y < result->height(); ++y)
        for (int x = 0; x < result->width(); ++x) {
            const gfx::Color c = result->getPixel(x, y);
            char& ch = out[y][x];
            ch = gfx::colorGetA(c) == 0 ? '_' : (c == colorOf(ch) ? ch : '?');
        }
    return out;
}

const std::vector<std::string> kRing = {
    ".......",
    ".#####.",
    ".#...#.",
    ".#.w.#.",
    ".#...#.",
    ".#####.",
    ".......",
};

} // namespace

TEST(RemoveBackgroundFilter, ToleranceIsTheSumOfChannelDistances) {
    geometry::RemoveBackgroundFilter filter;
    struct Case {
        float tolerance;
        gfx::Color pixel;
        bool transparent;
    };
    const gfx::Color picked = gfx::colorARGB(255, 100, 100, 100);
    const Case cases[] = {
        {0, gfx::colorARGB(255, 100, 100, 100), true},  {0, gfx::colorARGB(255, 100, 100, 101), false},
        {6, gfx::colorARGB(255, 98, 102, 102), true},   {5, gfx::colorARGB(255, 98, 102, 102), false},
        {0, gfx::colorARGB(0, 1, 2, 3), true},          {765, gfx::colorARGB(255, 255, 255, 255), true},
        {-1, gfx::colorARGB(255, 100, 100, 100), false},
    };
    for (const Case& c : cases) {
        filter.SetToleranceValue(c.tolerance);
        EXPECT_EQ(filter.ShouldSetTransparent(c.pixel, picked), c.transparent) << c.tolerance << " " << std::hex << c.pixel;
    }
}

TEST(RemoveBackgroundFilter, BorderFillKeepsEnclosedHolesAndGlobalRemovalDoesNot) {
    struct Case {
        const char* name;
        std::vector<std::string> input;
        bool removeInner;
        float tolerance;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"border fill, exact colour", kRing, false, 0,
         {"_______", "_#####_", "_#...#_", "_#.w.#_", "_#...#_", "_#####_", "_______"}},
        {"global, exact colour", kRing, true, 0,
         {"_______", "_#####_", "_#___#_", "_#_w_#_", "_#___#_", "_#####_", "_______"}},
        {"global, tolerance reaches off-white", kRing, true, 3,
         {"_______", "_#####_", "_#___#_", "_#___#_", "_#___#_", "_#####_", "_______"}},
        {"border not matching", {"###", "#.#", "###"}, false, 0, {"###", "#.#", "###"}},
        // transparent pixels count as background, so the fill passes them
        {"fill through transparent", {"  #..", "# #.#", "#.#.#", "#####"}, false, 0,
         {"__#__", "#_#_#", "#_#_#", "#####"}},
    };
    for (const Case& c : cases) EXPECT_EQ(filtered(c.input, c.removeInner, c.tolerance), c.expected) << c.name;
}

TEST(RemoveBackgroundFilter, RegionsUpToTheMinimumSizeAreCleared) {
    // 100 x 100 white with black specks of 10 and 11 pixels: a group value of
    // 10 (hundredths of a percent) gives a minimum region of 10 pixels.
    std::vector<std::string> rows(100, std::string(100, '.'));
    for (int x = 0; x < 10; ++x) rows[20][10 + x] = '#';
    for (int x = 0; x < 11; ++x) rows[60][10 + x] = '#';
    rows[80][80] = '#';
    struct Case {
        float pixelGroupValue;
        bool tenKept, elevenKept, oneKept;
    };
    for (const Case c : {Case{0, true, true, true}, Case{10, false, true, false}, Case{11, false, false, false}}) {
        const auto out = filtered(rows, false, 0, c.pixelGroupValue);
        ASSERT_EQ(out.size(), 100u);
        EXPECT_EQ(out[20][10] == '#', c.tenKept) << c.pixelGroupValue;
        EXPECT_EQ(out[20][19] == '#', c.tenKept) << c.pixelGroupValue;
        EXPECT_EQ(out[60][20] == '#', c.elevenKept) << c.pixelGroupValue;
        EXPECT_EQ(out[80][80] == '#', c.oneKept) << c.pixelGroupValue;
        EXPECT_EQ(out[0][0], '_');
    }
}

TEST(RemoveBackgroundFilter, InputIsKeptAndUnusablePicturesAreRefused) {
    const gfx::Image input = picture(kRing);
    bool called = false;
    ASSERT_TRUE(geometry::RemoveBackgroundFilter::Process(input, {255, 255, 255}, 0, true, 0, [&](gfx::Image out) {
        called = true;
        EXPECT_EQ(out.colorType(), gfx::ColorType::RGBA8888Premul);
        EXPECT_FALSE(out == input);
    }));
    EXPECT_TRUE(called);
    EXPECT_EQ(input.getPixel(0, 0), gfx::kColorWhite);

    called = false;
    EXPECT_FALSE(geometry::RemoveBackgroundFilter::Process(gfx::Image(), {0, 0, 0}, 0, true, 0, [&](gfx::Image) { called = true; }));
    EXPECT_FALSE(called);
}
