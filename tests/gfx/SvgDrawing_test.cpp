// SVG pictures drawn by the drawing program, a child process: what it draws
// arrives as pixels; a child that says more, less or another size is refused;
// time, memory and the caller's cancel end it, and no child is left behind.
#include "SvgDrawingSupport.h"

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/CancelScope.h"
#include "gfx/SvgPicture.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using gfx::SvgDrawFailure;
using Clock = std::chrono::steady_clock;

// A 40 x 20 picture whose left half is red.
const std::string kHalfRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                             R"(<rect width="20" height="20" fill="#ff0000"/></svg>)";

using DrawChildSetting = testing_support::DrawingProgramSetting;
using DrawLimitsScope = testing_support::DrawingLimits;

std::optional<gfx::Picture> DrawAtOnePixel(const std::string& svg, SvgDrawFailure* failure) {
    return gfx::renderSvgPicture(svg, 40, 20, gfx::Matrix(), {0, 0, 40, 20}, {1, 2048}, failure);
}

// The picture drawn at one pixel a unit: the colour of a pixel.
std::uint32_t DrawnPixel(const gfx::Picture& picture, int x, int y) {
    gfx::Bitmap bitmap;
    EXPECT_TRUE(bitmap.allocate(40, 20, gfx::ColorType::ARGB32Premul));
    {
        gfx::Canvas canvas(bitmap);
        canvas.drawPicture(picture);
    }
    return bitmap.getPixel(x, y);
}

bool NoDrawingChildLeft() {
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (!testing_support::DrawingChildren(::getpid()).empty()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(SvgDrawingTest, ThePictureComesBackAsTheChildDrewIt) {
    SvgDrawFailure failure = SvgDrawFailure::failed;
    const std::optional<gfx::Picture> picture = DrawAtOnePixel(kHalfRed, &failure);
    ASSERT_TRUE(picture);
    EXPECT_EQ(failure, SvgDrawFailure::none);
    EXPECT_EQ(picture->cullRect(), (gfx::Rect{0, 0, 40, 20}));
    EXPECT_EQ(DrawnPixel(*picture, 5, 10), 0xFFFF0000u);
    EXPECT_EQ(DrawnPixel(*picture, 35, 10), 0x00000000u);
    EXPECT_TRUE(NoDrawingChildLeft());
}

// Text needs the font database, which the child starts only for a picture that holds text.
TEST(SvgDrawingTest, APictureWithTextIsDrawnWithItsText) {
    const std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                             R"(<text x="0" y="18" font-size="20" fill="#000000">MM</text></svg>)";
    SvgDrawFailure failure = SvgDrawFailure::failed;
    const std::optional<gfx::Picture> picture = DrawAtOnePixel(text, &failure);
    ASSERT_TRUE(picture);
    EXPECT_EQ(failure, SvgDrawFailure::none);
    int inked = 0;
    for (int x = 0; x < 40; ++x)
        inked += DrawnPixel(*picture, x, 12) >> 24 ? 1 : 0;
    EXPECT_GT(inked, 4) << "the letters' strokes cross the middle row";
}

TEST(SvgDrawingTest, AReplyOfAnotherLengthOrSizeIsRefused) {
    for (const char* misbehaviour : {"short", "long", "wrong-size"}) {
        SCOPED_TRACE(misbehaviour);
        const DrawChildSetting setting("STITCHWORK_TEST_SVG_DRAW_OUTPUT", misbehaviour);
        SvgDrawFailure failure = SvgDrawFailure::none;
        EXPECT_FALSE(DrawAtOnePixel(kHalfRed, &failure));
        EXPECT_EQ(failure, SvgDrawFailure::failed);
        EXPECT_TRUE(NoDrawingChildLeft());
    }
}

TEST(SvgDrawingTest, TextTheRendererCannotReadGivesNoPicture) {
    SvgDrawFailure failure = SvgDrawFailure::none;
    EXPECT_FALSE(DrawAtOnePixel("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\"", &failure));
    EXPECT_EQ(failure, SvgDrawFailure::unreadable);
}

// A child slowed by the test's setting (it sleeps before drawing, so only the
// wall clock ends it), and one whose caller gives it up.
TEST(SvgDrawingTest, TheTimeLimitAndTheCallersCancelEndTheChild) {
    const DrawChildSetting slow("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "30000");
    {
        const DrawLimitsScope limits(std::chrono::milliseconds(500), std::size_t(1) << 30);
        SvgDrawFailure failure = SvgDrawFailure::none;
        const auto start = Clock::now();
        EXPECT_FALSE(DrawAtOnePixel(kHalfRed, &failure));
        EXPECT_EQ(failure, SvgDrawFailure::tooSlow);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_TRUE(NoDrawingChildLeft());
    }
    std::atomic<bool> cancel{false};
    bool seen = false;
    std::thread giveUp([&cancel, &seen] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        seen = !testing_support::DrawingChildren(::getpid()).empty();
        cancel.store(true);
    });
    SvgDrawFailure failure = SvgDrawFailure::none;
    const auto start = Clock::now();
    {
        const gfx::CancelScope scope(&cancel);
        EXPECT_FALSE(DrawAtOnePixel(kHalfRed, &failure));
    }
    giveUp.join();
    EXPECT_TRUE(seen) << "the child was drawing";
    EXPECT_EQ(failure, SvgDrawFailure::cancelled);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(NoDrawingChildLeft());
}

// Empty groups cost the renderer memory and no count: the memory limit ends
// the child, while a small picture draws under the same limit.
TEST(SvgDrawingTest, AMemoryHungryPictureIsEndedByTheMemoryLimit) {
    const DrawLimitsScope limits(std::chrono::milliseconds(60000), std::size_t(400) << 20);
    SvgDrawFailure failure = SvgDrawFailure::failed;
    EXPECT_TRUE(DrawAtOnePixel(kHalfRed, &failure));
    std::string groups = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)";
    for (int i = 0; i < 2'000'000; ++i)
        groups += "<g/>";
    groups += "</svg>";
    EXPECT_FALSE(DrawAtOnePixel(groups, &failure));
    EXPECT_EQ(failure, SvgDrawFailure::tooBig);
    EXPECT_TRUE(NoDrawingChildLeft());
}

} // namespace
