// An SVG picture in a design that is opened is drawn in the background by the
// drawing program: the design opens at once with a grey box in the picture's
// place, the picture replaces it once drawn, and a drawing that runs out of
// time or memory or fails leaves the box with its reason. Insertion draws
// first and refuses such a picture with the same reason. The last copy of a
// design going ends its drawing.
#include "SvgDrawingSupport.h"
#include "KyxTestDocuments.h"

#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/SvgPicture.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

namespace drawext = document::ICraftingDocumentExtensions;
using DrawClock = std::chrono::steady_clock;

// 100 x 50 mm, its left half red.
const std::string kHalfRedPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="50mm" viewBox="0 0 100 50">)"
    R"(<rect width="50" height="50" fill="#ff0000"/></svg>)";

constexpr std::uint32_t kPlaceholderGrey = 0xFFE4E4E4u;

std::string designHolding(const std::string& svg) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(svg.data());
    return "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
           "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
           "<image width=\"100\" height=\"50\" crafting-type=\"printing\" xlink:href=\"data:image/svg+xml;base64," +
           document::Base64::Encode(std::span(bytes, svg.size())) + "\"/></kyx>";
}

const geometry::EmbeddedSvgElement* pictureOf(const document::ICraftingDocument& doc) {
    const auto children = doc.RootElement()->Children();
    return children.empty() ? nullptr : dynamic_cast<const geometry::EmbeddedSvgElement*>(children[0].get());
}

// The element's picture drawn at a pixel a millimetre: the colour at a point.
std::uint32_t pictureColourAt(const geometry::EmbeddedSvgElement& picture, int x, int y) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(100, 50, gfx::ColorType::ARGB32Premul);
    {
        gfx::Canvas canvas(bitmap);
        canvas.drawPicture(*picture.GetPicture());
    }
    return bitmap.getPixel(x, y);
}

using DrawingEnvironment = testing_support::DrawingProgramSetting;
using DrawingLimitsFor = testing_support::DrawingLimits;

bool drawingChildrenGoneWithin(std::chrono::milliseconds wait) {
    const auto until = DrawClock::now() + wait;
    while (!testing_support::DrawingChildren(::getpid()).empty()) {
        if (DrawClock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(PictureDrawingTest, AnOpenedDesignShowsTheGreyBoxUntilItsPictureIsDrawn) {
    const DrawingEnvironment slow("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "1500");
    auto doc = document::test::emptyDocument(1, 1);
    const auto start = DrawClock::now();
    ASSERT_NO_THROW(drawext::OpenKYX(*doc, designHolding(kHalfRedPicture)));
    EXPECT_LT(DrawClock::now() - start, std::chrono::milliseconds(1000)) << "the open waits for no drawing";
    const geometry::EmbeddedSvgElement* picture = pictureOf(*doc);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsDrawing());
    EXPECT_EQ(pictureColourAt(*picture, 25, 25), kPlaceholderGrey);
    EXPECT_EQ(pictureColourAt(*picture, 75, 25), kPlaceholderGrey);
    EXPECT_EQ(picture->PlaceholderReason(), "");
    EXPECT_EQ(*picture->TightTransformedBoundingRect(), (gfx::Rect{0, 0, 100, 50})) << "the box while drawing";

    ASSERT_TRUE(picture->WaitUntilDrawn(std::chrono::seconds(20)));
    EXPECT_FALSE(picture->IsDrawing());
    EXPECT_FALSE(picture->DrawingGaveUp());
    EXPECT_EQ(picture->PlaceholderReason(), "");
    EXPECT_EQ(pictureColourAt(*picture, 25, 25), 0xFFFF0000u);
    EXPECT_EQ(pictureColourAt(*picture, 75, 25), 0u);
    EXPECT_EQ(*picture->TightTransformedBoundingRect(), (gfx::Rect{0, 0, 50, 50})) << "the drawn pixels'";
    // A clone taken before the drawing ended shares what it drew.
    const auto clone = picture->Clone();
    EXPECT_EQ(pictureColourAt(dynamic_cast<const geometry::EmbeddedSvgElement&>(*clone), 25, 25), 0xFFFF0000u);
}

std::string emptyGroups(int count) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="50mm" viewBox="0 0 100 50">)";
    svg.reserve(svg.size() + std::size_t(count) * 4 + 8);
    for (int i = 0; i < count; ++i) svg += "<g/>";
    return svg + "</svg>";
}

struct GivenUpDrawing {
    const char* what;
    std::string svg;
    const char* setting;
    const char* value;
    std::chrono::milliseconds time;
    std::size_t memory;
    const char* reason;
};

std::vector<GivenUpDrawing> givenUpDrawings() {
    using std::chrono::milliseconds;
    const std::size_t plenty = std::size_t(1) << 30;
    return {
        {"past its time", kHalfRedPicture, "STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "30000", milliseconds(600), plenty,
         "The SVG picture took too long to draw."},
        {"past its memory", emptyGroups(1'000'000), nullptr, nullptr, milliseconds(60000), std::size_t(300) << 20,
         "The SVG picture needs more memory to draw than a picture may take."},
        {"a short reply", kHalfRedPicture, "STITCHWORK_TEST_SVG_DRAW_OUTPUT", "short", milliseconds(60000), plenty,
         "The SVG picture could not be drawn."},
    };
}

TEST(PictureDrawingTest, ADrawingThatGivesUpLeavesTheGreyBoxWithItsReasonAndInsertionRefusesIt) {
    for (const GivenUpDrawing& row : givenUpDrawings()) {
        SCOPED_TRACE(row.what);
        const DrawingEnvironment setting(row.setting, row.value);
        const DrawingLimitsFor limits(row.time, row.memory);

        const std::string design = designHolding(row.svg);
        auto doc = document::test::emptyDocument(1, 1);
        ASSERT_NO_THROW(drawext::OpenKYX(*doc, design));
        const geometry::EmbeddedSvgElement* picture = pictureOf(*doc);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->WaitUntilDrawn(std::chrono::seconds(30)));
        EXPECT_TRUE(picture->DrawingGaveUp());
        EXPECT_EQ(picture->PlaceholderReason(), row.reason);
        EXPECT_EQ(pictureColourAt(*picture, 25, 25), kPlaceholderGrey);
        EXPECT_TRUE(picture->TakeFailureToTell());
        EXPECT_FALSE(picture->TakeFailureToTell()) << "told once";
        const std::string saved = drawext::SaveKYX(*doc, false);
        const std::size_t data = design.find("data:image/svg+xml;base64,");
        EXPECT_NE(saved.find(design.substr(data, design.find('"', data) - data)), std::string::npos)
            << "its data saved as it came";

        std::string whyNot;
        bool refused = false;
        EXPECT_EQ(geometry::EmbeddedSvgElement::Create(row.svg, std::nullopt, &whyNot, &refused), nullptr);
        EXPECT_EQ(whyNot, row.reason);
        EXPECT_TRUE(refused);
        EXPECT_TRUE(drawingChildrenGoneWithin(std::chrono::seconds(2)));
    }
}

TEST(PictureDrawingTest, TheLastCopyOfADesignGoingEndsItsDrawing) {
    const DrawingEnvironment slow("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "30000");
    {
        auto doc = document::test::emptyDocument(1, 1);
        ASSERT_NO_THROW(drawext::OpenKYX(*doc, designHolding(kHalfRedPicture)));
        const auto clone = pictureOf(*doc)->Clone();
        const auto until = DrawClock::now() + std::chrono::seconds(5);
        while (testing_support::DrawingChildren(::getpid()).empty() && DrawClock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(testing_support::DrawingChildren(::getpid()).size(), 1u);
        doc.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(testing_support::DrawingChildren(::getpid()).size(), 1u) << "the clone still shows it";
    }
    EXPECT_TRUE(drawingChildrenGoneWithin(std::chrono::seconds(2)));
}

} // namespace
