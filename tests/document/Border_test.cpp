#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "geometry/border/CraftingBorderAlgorithm.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "gfx/Bitmap.h"
#include "gfx/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

using namespace document;
using namespace document::test;

namespace {

constexpr CraftingDocumentRGB kInk{0, 0, 0};

// A filled print path (drawn solid into the border bitmap), selected.
PathElement* addArtwork(RootElement& root, const std::string& d, CraftingPathType type = CraftingPathType::print) {
    PathElement* path = add(root, makePath(d, type));
    path->SetFill(kInk);
    path->SetFillRule(FillRule::evenodd);
    path->SetIsSelected(true);
    return path;
}

std::string square(float x, float y, float side) {
    const auto n = [](float v) { return std::to_string(v); };
    return "M" + n(x) + "," + n(y) + " h" + n(side) + " v" + n(side) + " h" + n(-side) + " z";
}

struct Document {
    std::unique_ptr<ICraftingDocument> doc = CraftingDocument::Create();
    Document() { doc->SetupEmptyDocument(300, 300); }
    RootElement& root() { return dynamic_cast<RootElement&>(*doc->RootElement()); }
};

geometry::CraftingBorderAlgorithm borderFor(ICraftingDocument& doc, double margin, bool excludeHoles = false,
                                  bool grouped = false, bool round = true) {
    geometry::CraftingBorderAlgorithm border;
    border.MaterialColorAsHexString = "#12ab34";
    border.AddBorderMarginInMm = margin;
    border.ExcludeHolesSwitch = excludeHoles;
    border.IsAddBorderGroupedToggled = grouped;
    border.IsRoundCorner = round;
    border.Document = &doc;
    return border;
}

bool pixelAt(const geometry::BitmapForBorderResult& r, float docX, float docY) {
    const gfx::Point p = r.matrix.ToGraphicsMatrix().invert()->mapPoint({docX, docY});
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return r.bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(r.finalWidth) + static_cast<std::size_t>(x)];
}

struct Outcome {
    int calls = 0;
    bool success = false;
    bool hasUndoAction = false;
};

geometry::CraftingBorderAlgorithm::FinishCallback recordInto(Outcome& outcome) {
    return [&outcome](std::pair<std::function<void()>, bool> result) {
        ++outcome.calls;
        outcome.success = result.second;
        outcome.hasUndoAction = static_cast<bool>(result.first);
    };
}

} // namespace

TEST(Border, BitmapSizeAndCap) {
    struct Case {
        const char* name;
        float width, height;
        double margin;
        int bitmapWidth, bitmapHeight;
    };
    const Case cases[] = {
        {"16 mm added on every side at 300 dpi", 100, 50, 3, 1559, 968},
        {"the longer side capped at 2000 pixels", 400, 100, 0, 2000, 571},
    };
    for (const Case& c : cases) {
        PathElement path;
        path.SetPathD("M0,0 H" + std::to_string(c.width) + " V" + std::to_string(c.height) + " H0 Z");
        path.SetPathType(CraftingPathType::print);
        path.SetFill(kInk);
        const auto r = geometry::CraftingBorderAlgorithm::CreateBitmapForBorder({&path}, c.margin, false, true);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->finalWidth, c.bitmapWidth) << c.name;
        EXPECT_EQ(r->finalHeight, c.bitmapHeight) << c.name;
        EXPECT_EQ(r->bytes.size(), std::size_t(c.bitmapWidth) * std::size_t(c.bitmapHeight));
        // The matrix maps the bitmap's centre to the artwork's centre.
        const gfx::Point centre = r->matrix.ToGraphicsMatrix().mapPoint({c.bitmapWidth * 0.5f, c.bitmapHeight * 0.5f});
        EXPECT_NEAR(centre.x, c.width / 2, 0.01) << c.name;
        EXPECT_NEAR(centre.y, c.height / 2, 0.01) << c.name;
        EXPECT_TRUE(pixelAt(*r, c.width / 2, c.height / 2));
        EXPECT_FALSE(pixelAt(*r, c.width + 5 + float(c.margin), c.height / 2));
    }
    EXPECT_FALSE(geometry::CraftingBorderAlgorithm::CreateBitmapForBorder({}, 3, false, true));
}

TEST(Border, GrowthByStroking) {
    PathElement path;
    path.SetPathD(square(0, 0, 20));
    path.SetPathType(CraftingPathType::print);
    path.SetFill(kInk);
    const auto none = geometry::CraftingBorderAlgorithm::CreateBitmapForBorder({&path}, 0, false, true);
    const auto tiny = geometry::CraftingBorderAlgorithm::CreateBitmapForBorder({&path}, 0.0005, false, true);
    const auto round = geometry::CraftingBorderAlgorithm::CreateBitmapForBorder({&path}, 3, false, true);
    const auto sharp = geometry::CraftingBorderAlgorithm::CreateBitmapForBorder({&path}, 3, false, false);
    ASSERT_TRUE(none && tiny && round && sharp);
    EXPECT_EQ(tiny->bytes, none->bytes);  // below the threshold: not grown
    EXPECT_FALSE(pixelAt(*none, -1.5f, 10));
    struct Probe {
        const char* where;
        float x, y;
        bool inRound, inSharp;
    };
    const Probe probes[] = {
        {"beside an edge, within the margin", -2.5f, 10, true, true},
        {"beyond the margin", -3.5f, 10, false, false},
        {"off a corner, within the square margin only", -2.5f, -2.5f, false, true},
        {"off a corner, within both", -1.5f, -1.5f, true, true},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(pixelAt(*round, p.x, p.y), p.inRound) << p.where;
        EXPECT_EQ(pixelAt(*sharp, p.x, p.y), p.inSharp) << p.where;
    }
}

TEST(Border, HolesKeptOnlyWhenAsked) {
    for (const bool excludeHoles : {true, false}) {
        Document d;
        addArtwork(d.root(), square(50, 50, 60) + " " + square(70, 70, 20));
        Outcome outcome;
        EXPECT_TRUE(borderFor(*d.doc, 1, excludeHoles).CreateBorder(recordInto(outcome)));
        const auto children = d.doc->RootElement()->Children();
        ASSERT_EQ(children.size(), 2u);
        const auto* border = dynamic_cast<const PathElement*>(children[0].get());
        ASSERT_NE(border, nullptr);
        const std::string& text = *border->SvgPathData();
        EXPECT_EQ(std::count(text.begin(), text.end(), 'M'), excludeHoles ? 2 : 1) << text;
    }
}

TEST(Border, SeveralBlobsBecomeSeveralSelectedPathsBehindTheSelection) {
    Document d;
    add(d.root(), makePath(square(0, 250, 10)));  // not selected, stays first
    addArtwork(d.root(), square(40, 40, 20));
    addArtwork(d.root(), square(120, 60, 20));
    Outcome outcome;
    ASSERT_TRUE(borderFor(*d.doc, 2).CreateBorder(recordInto(outcome)));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    EXPECT_TRUE(outcome.hasUndoAction);

    const auto children = d.doc->RootElement()->Children();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(dynamic_cast<const PathElement&>(*children[0]).SvgPathData(), square(0, 250, 10));
    EXPECT_FALSE(children[0]->IsSelected());
    // Inserted at the selection's index, the shape traced last first.
    const auto boundsOf = [&](std::size_t i) {
        return *dynamic_cast<const ICraftingElementLeaf&>(*children[i]).TightTransformedBoundingRect();
    };
    const gfx::Rect first = boundsOf(1), second = boundsOf(2);
    EXPECT_NEAR(first.left, 118, 0.5);
    EXPECT_NEAR(first.right, 142, 0.5);
    EXPECT_NEAR(second.left, 38, 0.5);
    EXPECT_NEAR(second.top, 38, 0.5);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(children[i]->IsSelected()) << i;
    for (std::size_t i = 1; i < 3; ++i) {
        const auto& border = dynamic_cast<const PathElement&>(*children[i]);
        EXPECT_EQ(border.PathType(), CraftingPathType::cut);
        EXPECT_EQ(border.MaterialColor(), (CraftingDocumentRGB{0x12, 0xab, 0x34}));
    }
}

TEST(Border, GroupedWithTheSelection) {
    struct Case {
        CraftingPathType artwork;
        bool attached;
    };
    for (const Case c : {Case{CraftingPathType::print, true}, Case{CraftingPathType::cut, false}}) {
        Document d;
        addArtwork(d.root(), square(40, 40, 20), c.artwork);
        Outcome outcome;
        ASSERT_TRUE(borderFor(*d.doc, 2, false, true).CreateBorder(recordInto(outcome)));
        const auto children = d.doc->RootElement()->Children();
        ASSERT_EQ(children.size(), 1u);
        const auto* group = dynamic_cast<const GroupElement*>(children[0].get());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Children().size(), 2u);
        EXPECT_EQ(group->IsAttached(), c.attached);
    }
}

TEST(Border, FailuresLeaveTheDocumentAlone) {
    struct Case {
        const char* name;
        std::string d;
        bool selected;
    };
    const Case cases[] = {
        {"nothing selected", square(40, 40, 20), false},
        {"artwork that paints no pixel", "M40,40 L40,40", true},
    };
    for (const Case& c : cases) {
        Document d;
        PathElement* art = addArtwork(d.root(), c.d);
        art->SetIsSelected(c.selected);
        Outcome outcome;
        EXPECT_FALSE(borderFor(*d.doc, 2, false, true).CreateBorder(recordInto(outcome))) << c.name;
        EXPECT_EQ(outcome.calls, 1) << c.name;
        EXPECT_FALSE(outcome.success) << c.name;
        ASSERT_EQ(d.doc->RootElement()->Children().size(), 1u) << c.name;
        EXPECT_EQ(d.doc->RootElement()->Children()[0].get(), art) << c.name;
    }
}

TEST(Border, OnePixelShapesAreNotInserted) {
    Document d;
    addArtwork(d.root(), square(40, 40, 20));
    // About one pixel at 300 dpi; with no margin it stays a lone pixel.
    addArtwork(d.root(), "M100.02,40.02 h0.08 v0.08 h-0.08 z");
    const auto selected = d.doc->SelectedObjects().toVector();
    const auto bitmap = geometry::CraftingBorderAlgorithm::CreateBitmapForBorder(selected, 0, false, true);
    ASSERT_TRUE(bitmap);
    geometry::BorderTracerAlgorithm tracer;
    const auto shapes = tracer.Convert01BitmapToPathEdges(bitmap->bytes, bitmap->finalWidth, bitmap->finalHeight, 1);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].pathData, "z");

    Outcome outcome;
    ASSERT_TRUE(borderFor(*d.doc, 0).CreateBorder(recordInto(outcome)));
    EXPECT_EQ(d.doc->RootElement()->Children().size(), 3u);
}

TEST(Border, AllPrintCheck) {
    auto cut = makePath("M0,0 H1", CraftingPathType::cut);
    auto print = makePath("M0,0 H1", CraftingPathType::print);
    auto group = makeGroup();
    struct Case {
        std::vector<ICraftingDocumentElement*> elements;
        bool expected;
    };
    const Case cases[] = {
        {{}, true},
        {{print.get()}, true},
        {{print.get(), group.get()}, true},
        {{print.get(), cut.get()}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geometry::CraftingBorderAlgorithm::CheckIfAllSelectedElementsArePrintType(c.elements), c.expected);
}

TEST(Border, SvgAndImageVariants) {
    const auto svg = geometry::EmbeddedSvgElement::Create(
        "<svg xmlns='http://www.w3.org/2000/svg' width='30mm' height='20mm' viewBox='0 0 30 20'>"
        "<rect x='5' y='5' width='20' height='10' fill='black'/></svg>");
    ASSERT_TRUE(svg);
    const auto fromSvg = geometry::CraftingBorderAlgorithm::CreateBitmapForBorderSVG(*svg, 1, false, true);
    ASSERT_TRUE(fromSvg);
    EXPECT_TRUE(pixelAt(*fromSvg, 15, 10));
    EXPECT_TRUE(pixelAt(*fromSvg, 4.5f, 10));  // grown by the margin
    EXPECT_FALSE(pixelAt(*fromSvg, 2, 10));

    gfx::Bitmap pixels = gfx::Bitmap::make(50, 30, gfx::ColorType::RGBA8888Unpremul);
    for (int y = 10; y < 20; ++y)
        for (int x = 20; x < 30; ++x) pixels.setPixel(x, y, gfx::kColorBlack);
    const auto fromImage =
        geometry::CraftingBorderAlgorithm::CreateBitmapForBorderImage(gfx::Image::fromBitmap(pixels), 0, false, true);
    ASSERT_TRUE(fromImage);
    EXPECT_EQ(fromImage->finalWidth, 826);  // (50 + 20) image pixels at 11.811024 per pixel
    EXPECT_EQ(fromImage->finalHeight, 590);
    EXPECT_TRUE(pixelAt(*fromImage, 25, 15));
    EXPECT_FALSE(pixelAt(*fromImage, 15, 15));
    geometry::BorderTracerAlgorithm tracer;
    EXPECT_EQ(tracer.Convert01BitmapToPathEdges(fromImage->bytes, fromImage->finalWidth, fromImage->finalHeight, 1).size(),
              1u);
}

TEST(Border, InspectionImages) {
    PathElement path;
    path.SetPathD(square(0, 0, 10));
    path.SetPathType(CraftingPathType::print);
    path.SetFill(kInk);
    const auto r = geometry::CraftingBorderAlgorithm::CreateBitmapForBorder({&path}, 0, false, true);
    ASSERT_TRUE(r);
    const auto plain = r->ToPngFileBytes();
    const auto grid = r->ToPngFileBytesWithGrid(0, 0, 10, 10, 5);
    ASSERT_TRUE(plain && grid);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), plain->begin()));
    EXPECT_NE(*plain, *grid);
}
