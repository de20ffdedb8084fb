#include "TreeBuilders.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/PathProperties.h"
#include "document/SelectedPathProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace document;
using namespace document::test;
using ColourText = ElementWithStrokeAndFill::ColourText;
using Seg = PathElementSegmentType;

TEST(PathElement, DefaultsAndSelectionRules) {
    PathElement path;
    EXPECT_EQ(path.PathType(), CraftingPathType::cut);
    EXPECT_EQ(path.MaterialColor(), (CraftingDocumentRGB{255, 255, 255}));
    EXPECT_FALSE(path.Transform());
    EXPECT_FALSE(path.Stroke());
    EXPECT_FALSE(path.Fill());
    EXPECT_FALSE(path.IsSelected());
    EXPECT_EQ(path.FillRule(), FillRule::nonzero);
    EXPECT_TRUE(path.Children().empty());

    path.SetIsLocked(true);
    path.SetIsSelected(true);
    EXPECT_FALSE(path.IsSelected());
    path.SetIsLocked(false);
    path.SetIsSelected(true);
    path.SetIsHidden(true);
    EXPECT_FALSE(path.IsSelected());
    path.SetIsHidden(false);
    EXPECT_FALSE(path.IsSelected()); // showing again does not reselect
}

TEST(PathElement, UsageFollowsTheCraftingType) {
    struct Case {
        CraftingPathType type;
        CraftingUsage usage;
    };
    const Case cases[] = {
        {CraftingPathType::print, CraftingUsage::printing}, {CraftingPathType::guide, CraftingUsage::guide},
        {CraftingPathType::pen, CraftingUsage::cutting},    {CraftingPathType::deboss, CraftingUsage::cutting},
        {CraftingPathType(42), CraftingUsage::none},
    };
    PathElement path;
    for (const Case& c : cases) {
        path.SetPathType(c.type);
        EXPECT_EQ(path.Usage(), c.usage) << int(c.type);
    }
}

TEST(PathElement, CraftingTypeAndGuideColourKeywords) {
    struct Case {
        std::optional<std::string_view> text;
        CraftingPathType expected;
    };
    const Case cases[] = {
        {"perforated cut", CraftingPathType::perforated_cut},
        {"Cut", CraftingPathType::perforated_cut},           // case matters: unchanged
        {"perforated_cut", CraftingPathType::perforated_cut}, // the C++ spelling is no keyword
        {std::nullopt, CraftingPathType::perforated_cut},
        {"guide", CraftingPathType::guide},
        {"print", CraftingPathType::print},
    };
    PathElement path;
    for (const Case& c : cases) {
        path.SetCraftingPathType(c.text);
        EXPECT_EQ(path.PathType(), c.expected) << c.text.value_or("(none)");
    }
    EXPECT_EQ(path.GetCraftingPathType(), "print");
    path.SetPathType(CraftingPathType(42));
    EXPECT_EQ(path.GetCraftingPathType(), "cut");

    path.SetCraftingGuideColor("magenta");
    EXPECT_EQ(path.GuideColor(), CraftingGuideColor::Magenta);
    path.SetCraftingGuideColor("purple");
    EXPECT_FALSE(path.GuideColor());
    EXPECT_EQ(PathElement::GetCraftingGuideColor(CraftingGuideColor::Cyan), "cyan");
    EXPECT_EQ(PathElement::GetCraftingGuideColor(CraftingGuideColor(9)), "");
}

TEST(PathElement, ColourTexts) {
    struct Case {
        std::optional<std::string_view> text;
        ColourText result;
        std::optional<CraftingDocumentRGB> fillAfter; // starting from #010203
    };
    const CraftingDocumentRGB start{1, 2, 3};
    const Case cases[] = {
        {"none", ColourText::Parsed, std::nullopt},
        {"#ff8000", ColourText::Parsed, CraftingDocumentRGB{255, 128, 0}},
        {"# 0000ff ", ColourText::Parsed, CraftingDocumentRGB{0, 0, 255}},
        {"rgb(1,2,3)", ColourText::NotAColour, start},
        {std::nullopt, ColourText::NotAColour, start},
        {"#12345g", ColourText::BadHexDigits, start},
        {"##ff0000", ColourText::BadHexDigits, start},
    };
    for (const Case& c : cases) {
        PathElement path;
        path.SetFill(start);
        EXPECT_EQ(path.SetFillColour(c.text), c.result) << c.text.value_or("(none)");
        EXPECT_EQ(path.Fill(), c.fillAfter) << c.text.value_or("(none)");
        path.SetStroke(start);
        EXPECT_EQ(path.SetStrokeColour(c.text), c.result);
        EXPECT_EQ(path.Stroke(), c.fillAfter);
    }
}

TEST(PathElement, StrictStrokeWidthText) {
    struct Case {
        std::optional<std::string_view> text;
        std::optional<float> value; // none: refused, width unchanged
    };
    const Case cases[] = {
        {"1,000.5", 1000.5f}, {" 2.5\t", 2.5f}, {"-1e2", -100.0f}, {"+.5", 0.5f}, {"1,2,3", 123.0f},
        {"", std::nullopt},   {"abc", std::nullopt}, {",5", std::nullopt}, {"1.5,0", std::nullopt},
        {"2 mm", std::nullopt}, {"nan", std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        PathElement path;
        path.SetStrokeWidth(7.0f);
        EXPECT_EQ(path.SetStrokeWidth(c.text), c.value.has_value()) << c.text.value_or("(none)");
        EXPECT_EQ(path.StrokeWidth(), c.value.value_or(7.0f)) << c.text.value_or("(none)");
    }
}

TEST(PathElement, LenientNumberTextsAndClampedOpacities) {
    struct Case {
        std::optional<std::string_view> text;
        std::optional<float> length;
        std::optional<float> opacity;
    };
    const Case cases[] = {
        {" 0.25 ", 0.25f, 0.25f},
        {"1.7", 1.7f, 1.0f}, // an opacity beyond 1 is kept at 1
        {"-0.5", -0.5f, 0.0f},
        {"1,5", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        PathElement path;
        path.SetStrokeCutLength(c.text);
        path.SetStrokeGapLength(c.text);
        path.SetStrokeOpacity(c.text);
        path.SetFillOpacity(c.text);
        const std::string label(c.text.value_or("(none)"));
        EXPECT_EQ(path.StrokeCutLength(), c.length) << label;
        EXPECT_EQ(path.StrokeGapLength(), c.length) << label;
        EXPECT_EQ(path.StrokeOpacity(), c.opacity) << label;
        EXPECT_EQ(path.FillOpacity(), c.opacity) << label;
    }
    PathElement path;
    path.SetStrokeOpacity(3.0f);
    EXPECT_EQ(path.StrokeOpacity(), 1.0f);
}

TEST(PathElement, FillRuleAndPathDataTexts) {
    PathElement path;
    path.SetFillRule(std::optional<std::string_view>("evenodd"));
    EXPECT_EQ(path.FillRule(), FillRule::evenodd);
    path.SetFillRule(std::optional<std::string_view>("EvenOdd"));
    path.SetFillRule(std::optional<std::string_view>());
    EXPECT_EQ(path.FillRule(), FillRule::evenodd);
    path.SetFillRule(std::optional<std::string_view>("nonzero"));
    EXPECT_EQ(path.FillRule(), FillRule::nonzero);

    path.SetPathD("m 0,0 l 10,0  z");
    EXPECT_EQ(path.SvgPathData(), "m 0,0 l 10,0  z"); // kept as given
    try {
        path.SetPathD("M 0 0 L 10");
        ADD_FAILURE() << "broken path data was accepted";
    } catch (const CraftingDocumentOpenSaveException& error) {
        EXPECT_STREQ(error.what(), "Unable to parse svg.path.d data.");
        EXPECT_FALSE(error.Cause());
    }
    EXPECT_EQ(path.SvgPathData(), "m 0,0 l 10,0  z");
}

// The path kept parsed must always be the stored text's, whatever the setters
// were given, and a copy keeps its own when the original changes.
TEST(PathElement, ParsedPathFollowsTheStoredText) {
    auto parsedText = [](const PathElement& p) {
        const std::optional<gfx::Path> parsed = p.ParsePathData();
        return parsed ? std::optional(parsed->toSvgString()) : std::nullopt;
    };
    const std::string square = *parsedText(*makePath("M0 0 H4 V4 H0 Z"));
    const std::string line = *parsedText(*makePath("M1 1 L2 2"));
    struct Case {
        const char* name;
        std::function<void(PathElement&)> change;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"new text", [](PathElement& p) { p.SetPathD("M1 1 L2 2"); }, line},
        {"refused text", [](PathElement& p) { EXPECT_THROW(p.SetPathD("M1 1 L"), CraftingDocumentOpenSaveException); },
         square},
        {"refused data", [](PathElement& p) { EXPECT_FALSE(p.SetSvgPathData(std::string("M1 1 L"))); }, square},
        {"new data", [](PathElement& p) { EXPECT_TRUE(p.SetSvgPathData(std::string("M1 1 L2 2"))); }, line},
        {"no data", [](PathElement& p) { EXPECT_TRUE(p.SetSvgPathData(std::nullopt)); }, std::nullopt},
        {"empty data", [](PathElement& p) { EXPECT_TRUE(p.SetSvgPathData(std::string())); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = makePath("M0 0 H4 V4 H0 Z");
        const auto copy = path->Clone();
        c.change(*path);
        EXPECT_EQ(parsedText(*path), c.expected);
        EXPECT_EQ(parsedText(dynamic_cast<PathElement&>(*copy)), square);
        EXPECT_EQ(path->ParsedPathData() != nullptr, c.expected.has_value());
    }

    auto path = makePath("M0 0 H4 V4 H0 Z");
    ASSERT_EQ(path->ParsePathData()->fillType(), gfx::FillType::Winding);
    path->SetFillRule(FillRule::evenodd);
    EXPECT_EQ(path->ParsePathData()->fillType(), gfx::FillType::EvenOdd);
}

TEST(PathElement, SetPathPropertiesKeepsTheFillRule) {
    PathElement source;
    source.SetPathType(CraftingPathType::pen);
    source.SetPenType("fine");
    source.SetStroke(CraftingDocumentRGB{0, 0, 255});
    source.SetStrokeWidth(0.4f);
    source.SetStrokeCutLength(2.0f);
    source.SetStrokeGapLength(1.0f);
    source.SetStrokeOpacity(0.5f);
    source.SetFill(CraftingDocumentRGB{1, 1, 1});
    source.SetGuideColor(CraftingGuideColor::Blue);
    source.SetFillRule(FillRule::evenodd);
    PathProperties properties;
    properties.SetPathProperties(source);
    EXPECT_EQ(properties.FillRule, FillRule::evenodd);

    PathElement target;
    target.SetFillOpacity(0.3f);
    target.SetPathProperties(properties, {9, 9, 9});
    EXPECT_EQ(target.PathType(), CraftingPathType::pen);
    EXPECT_EQ(target.PenType(), "fine");
    EXPECT_EQ(target.Stroke(), (CraftingDocumentRGB{0, 0, 255}));
    EXPECT_EQ(target.StrokeWidth(), 0.4f);
    EXPECT_EQ(target.StrokeCutLength(), 2.0f);
    EXPECT_EQ(target.StrokeGapLength(), 1.0f);
    EXPECT_EQ(target.StrokeOpacity(), 0.5f);
    EXPECT_EQ(target.Fill(), (CraftingDocumentRGB{1, 1, 1}));
    EXPECT_EQ(target.GuideColor(), CraftingGuideColor::Blue);
    EXPECT_EQ(target.MaterialColor(), (CraftingDocumentRGB{9, 9, 9}));
    EXPECT_EQ(target.FillRule(), FillRule::nonzero);
    EXPECT_EQ(target.FillOpacity(), 0.3f);
}

TEST(PathElement, CloneCopiesPropertiesButNotPlaceOrDisplayFlag) {
    GroupElement group;
    PathElement* path = add(group, makePath("M0 0 L5 5", CraftingPathType::score, translation(1, 2)));
    path->SetName("leaf");
    path->SetForMultiply(true);
    path->SetIsSelected(true);
    path->SetIsOutsideCanvas(true);
    path->SetFillOpacity(0.5f);
    path->SetMaterialColor({3, 4, 5});
    const auto copy = path->Clone();
    auto& clone = dynamic_cast<PathElement&>(*copy);
    EXPECT_EQ(clone.Parent(), nullptr);
    EXPECT_FALSE(clone.IsOutsideCanvas());
    EXPECT_EQ(clone.Transform(), translation(1, 2));
    EXPECT_EQ(clone.Name(), "leaf");
    EXPECT_TRUE(clone.ForMultiply());
    EXPECT_TRUE(clone.IsSelected());
    EXPECT_EQ(clone.FillOpacity(), 0.5f);
    EXPECT_EQ(clone.MaterialColor(), (CraftingDocumentRGB{3, 4, 5}));
    EXPECT_EQ(clone.PathType(), CraftingPathType::score);
    EXPECT_EQ(clone.SvgPathData(), "M0 0 L5 5");
}

TEST(PathElement, TightBoundsUseTheTotalMatrix) {
    RootElement root;
    GroupElement* group = add(root, makeGroup(translation(100, 0)));
    PathElement* path = add(*group, makePath("M0 0 Q 10 10 20 0", CraftingPathType::cut, CraftingMatrix{2, 0, 0, 2, 0, 0}));
    // Curve extrema only: the quad peaks at y = 5, scaled to 10.
    EXPECT_EQ(path->TightTransformedBoundingRect(), (gfx::Rect{100, 0, 140, 10}));
    PathElement empty;
    EXPECT_FALSE(empty.TightTransformedBoundingRect());
}

TEST(PathElement, KeptBoundsFollowEveryChangeOfPathPlaceAndLooks) {
    RootElement root;
    GroupElement* group = add(root, makeGroup(translation(100, 0)));
    PathElement* path = add(*group, makePath("M0 0 L20 0 L20 10 L0 10 Z", CraftingPathType::cut));
    const auto both = [&] {
        return std::pair{path->TightTransformedBoundingRect(),
                         path->BoundingRectWithStrokesEtc(CraftingExtensions::GetTotalMatrix(path))};
    };
    EXPECT_EQ(both(), both()) << "asked twice, answered the same";
    EXPECT_EQ(both().first, (gfx::Rect{100, 0, 120, 10}));
    path->SetPathD("M0 0 L40 0 L40 10 L0 10 Z");
    EXPECT_EQ(both().first, (gfx::Rect{100, 0, 140, 10})) << "new path data";
    group->SetTransform(translation(0, 50));
    EXPECT_EQ(both().first, (gfx::Rect{0, 50, 40, 60})) << "the parent moved";
    path->SetTransform(CraftingMatrix{2, 0, 0, 2, 0, 0});
    EXPECT_EQ(both().first, (gfx::Rect{0, 50, 80, 70})) << "the element scaled";
    EXPECT_EQ(both().second, (gfx::Rect{-0.05f, 49.95f, 80.05f, 70.05f}));
    path->SetPathType(CraftingPathType::engrave);
    EXPECT_EQ(both().second, (gfx::Rect{-0.15f, 49.85f, 80.15f, 70.15f})) << "another crafting type";
    path->SetPathType(CraftingPathType::pen);
    path->SetStrokeWidth(2.0f);
    EXPECT_EQ(both().second, (gfx::Rect{-1, 49, 81, 71})) << "a wider stroke";
    const std::unique_ptr<ICraftingDocumentElement> copy = path->Clone();
    EXPECT_EQ(dynamic_cast<PathElement&>(*copy).BoundingRectWithStrokesEtc(CraftingExtensions::GetTotalMatrix(path)),
              both().second);
}

// A move carries the kept bounds along instead of measuring the path again:
// they must be what a path measured afresh in that place has, within rounding.
TEST(PathElement, KeptBoundsAfterAMoveAreThoseOfAPathMeasuredAfresh) {
    const std::string d = "M0 0 Q 10 10 20 0 L 20 7 Z";
    const CraftingMatrix places[] = {translation(3.3f, 4.1f), translation(-1000.7f, 250.2f), {2, 0, 0, 2, 5, -1},
                                     {2, 0, 0, 2, -7.3f, 9.9f}, {0, 1, -1, 0, 3, 3}, {0, 1, -1, 0, -30.1f, 12.6f}};
    const auto near = [](const std::optional<gfx::Rect>& a, const std::optional<gfx::Rect>& b) {
        return a && b && std::abs(a->left - b->left) < 1e-3f && std::abs(a->top - b->top) < 1e-3f &&
               std::abs(a->right - b->right) < 1e-3f && std::abs(a->bottom - b->bottom) < 1e-3f;
    };
    RootElement root;
    PathElement* kept = add(root, makePath(d, CraftingPathType::pen));
    kept->SetStrokeWidth(1.5f);
    for (const CraftingMatrix& place : places) {
        kept->SetTransform(place);
        RootElement elsewhere;
        PathElement* afresh = add(elsewhere, makePath(d, CraftingPathType::pen, place));
        afresh->SetStrokeWidth(1.5f);
        EXPECT_TRUE(near(kept->TightTransformedBoundingRect(), afresh->TightTransformedBoundingRect()))
            << place.e << "," << place.f;
        EXPECT_TRUE(near(kept->BoundingRectWithStrokesEtc(CraftingExtensions::GetTotalMatrix(kept)),
                         afresh->BoundingRectWithStrokesEtc(CraftingExtensions::GetTotalMatrix(afresh))))
            << place.e << "," << place.f;
    }
}

TEST(PathElement, StrokeWidenedBoundsPerCraftingType) {
    struct Case {
        CraftingPathType type;
        std::optional<float> strokeWidth;
        std::optional<CraftingDocumentRGB> stroke;
        std::optional<CraftingDocumentRGB> fill;
        float widening;
    };
    const CraftingDocumentRGB red{255, 0, 0};
    const Case cases[] = {
        {CraftingPathType::print, 2.0f, red, std::nullopt, 2.0f},
        {CraftingPathType::print, std::nullopt, std::nullopt, red, 0.0f},
        {CraftingPathType::print, std::nullopt, std::nullopt, std::nullopt, 0.1f}, // hairline
        {CraftingPathType::print, 0.0f, red, std::nullopt, 0.1f},                  // zero width shows nothing
        {CraftingPathType::pen, 0.8f, std::nullopt, std::nullopt, 0.8f},
        {CraftingPathType::pen, std::nullopt, std::nullopt, std::nullopt, 0.0f},
        {CraftingPathType::cut, 5.0f, red, std::nullopt, 0.1f},
        {CraftingPathType::perforated_cut, std::nullopt, std::nullopt, std::nullopt, 0.1f},
        {CraftingPathType::score, std::nullopt, std::nullopt, std::nullopt, 0.2f},
        {CraftingPathType::deboss, std::nullopt, std::nullopt, std::nullopt, 0.2f},
        {CraftingPathType::guide, std::nullopt, std::nullopt, std::nullopt, 0.2f},
        {CraftingPathType::engrave, std::nullopt, std::nullopt, std::nullopt, 0.3f},
    };
    const gfx::Matrix total = gfx::Matrix::translate(10, 10);
    for (const Case& c : cases) {
        // Square corners: the stroke reaches exactly half its width past them.
        auto path = makePath("M0 0 L20 0 L20 10 L0 10 Z", c.type);
        path->SetStrokeWidth(c.strokeWidth);
        path->SetStroke(c.stroke);
        path->SetFill(c.fill);
        const float h = c.widening / 2;
        EXPECT_EQ(path->BoundingRectWithStrokesEtc(total), (gfx::Rect{10 - h, 10 - h, 30 + h, 20 + h})) << int(c.type);
    }
    EXPECT_EQ(makePath("M0 0 L20 0 L20 10 Z", CraftingPathType(42))->BoundingRectWithStrokesEtc(total), std::nullopt);
}

TEST(PathElement, StraightHorizontalAndVerticalPathsHaveBounds) {
    EXPECT_EQ(makePath("M0 5 H 20")->BoundingRectWithStrokesEtc(gfx::Matrix()), (gfx::Rect{-0.05f, 4.95f, 20.05f, 5.05f}));
    EXPECT_EQ(makePath("M3 0 V 8", CraftingPathType::score)->BoundingRectWithStrokesEtc(gfx::Matrix()),
              (gfx::Rect{2.9f, -0.1f, 3.1f, 8.1f}));
    PathElement noData;
    EXPECT_FALSE(noData.BoundingRectWithStrokesEtc(gfx::Matrix()));
}

namespace {

std::vector<PathElementSegment> segmentsOf(const PathElement& path, const gfx::Matrix& m) {
    return path.GetSegments(m).toVector();
}

PathElementSegment seg(Seg type, std::initializer_list<gfx::Point> points) {
    PathElementSegment s;
    s.type = type;
    std::copy(points.begin(), points.end(), s.points4.begin());
    return s;
}

} // namespace

TEST(PathElementSegments, LinesCloseAndQuadsBecomeCubics) {
    struct Case {
        const char* d;
        gfx::Matrix matrix;
        std::vector<PathElementSegment> expected;
    };
    const float third = 0.6666667f;
    const Case cases[] = {
        {"M 0 0 L 10 0 L 10 10 Z", gfx::Matrix(),
         {seg(Seg::moveTo, {{0, 0}}), seg(Seg::lineTo, {{0, 0}, {10, 0}}), seg(Seg::lineTo, {{10, 0}, {10, 10}}),
          seg(Seg::lineTo, {{10, 10}, {0, 0}})}},
        {"M 0 0 Q 10 10 20 0", gfx::Matrix(),
         {seg(Seg::moveTo, {{0, 0}}),
          seg(Seg::cubicBezierTo, {{0, 0}, {third * 10, third * 10}, {20 + third * -10, third * 10}, {20, 0}})}},
        {"M 1 2 L 3 4", gfx::Matrix::scale(40, 40),
         {seg(Seg::moveTo, {{40, 80}}), seg(Seg::lineTo, {{40, 80}, {120, 160}})}},
        {"M 1 2 C 3 4 5 6 7 8", gfx::Matrix::translate(1, 1),
         {seg(Seg::moveTo, {{2, 3}}), seg(Seg::cubicBezierTo, {{2, 3}, {4, 5}, {6, 7}, {8, 9}})}},
        {"", gfx::Matrix(), {}},
    };
    for (const Case& c : cases) {
        auto path = std::make_unique<PathElement>();
        if (*c.d) path->SetPathD(c.d);
        EXPECT_EQ(segmentsOf(*path, c.matrix), c.expected) << c.d;
    }
    const auto quad = segmentsOf(*makePath("M 0 0 Q 10 10 20 0"), gfx::Matrix());
    EXPECT_NEAR(quad[1].points4[1].x, 6.666667f, 1e-5);
    EXPECT_NEAR(quad[1].points4[2].x, 13.333333f, 1e-5);
}

TEST(PathElementSegments, ArcsAreCutWithinAHundredthOfAMillimetreInDocumentSpace) {
    // A half circle of radius 10 in element space, 100 mm on the document once
    // the group scales it by 10; segments are asked in plotter units (40 per mm).
    RootElement root;
    GroupElement* group = add(root, makeGroup(CraftingMatrix{10, 0, 0, 10, 0, 0}));
    PathElement* arc = add(*group, makePath("M 10 0 A 10 10 0 0 1 -10 0"));
    const float plotterUnits = 40;
    const gfx::Matrix toPlotter = gfx::Matrix::then(CraftingExtensions::GetTotalMatrix(arc),
                                                    gfx::Matrix::scale(plotterUnits, plotterUnits));
    const auto segments = segmentsOf(*arc, toPlotter);

    ASSERT_GE(segments.size(), 3u);
    EXPECT_EQ(segments.front().type, Seg::moveTo);
    gfx::Point previousEnd = segments.front().points4[0];
    const double radius = 10 * 10 * plotterUnits;
    for (size_t i = 1; i < segments.size(); ++i) {
        const auto& s = segments[i];
        ASSERT_EQ(s.type, Seg::cubicBezierTo);
        EXPECT_EQ(s.points4[0], previousEnd);
        previousEnd = s.points4[3];
        for (int step = 0; step <= 16; ++step) {
            const double t = step / 16.0, u = 1 - t;
            const double x = u * u * u * s.points4[0].x + 3 * u * u * t * s.points4[1].x +
                             3 * u * t * t * s.points4[2].x + t * t * t * s.points4[3].x;
            const double y = u * u * u * s.points4[0].y + 3 * u * u * t * s.points4[1].y +
                             3 * u * t * t * s.points4[2].y + t * t * t * s.points4[3].y;
            EXPECT_NEAR(std::hypot(x, y), radius, 0.01 * plotterUnits) << "segment " << i << " t " << t;
        }
    }
    EXPECT_NEAR(previousEnd.x, -radius, 1e-2);
    EXPECT_NEAR(previousEnd.y, 0, 1e-2);
}

TEST(SelectedPathProperties, StatesOverASelection) {
    struct Step {
        CraftingPathType type;
        std::optional<std::string> pen;
        PathPropertyState typeState;
        PathPropertyState penState;
    };
    const Step steps[] = {
        {CraftingPathType::cut, std::nullopt, PathPropertyState::on, PathPropertyState::unknown},
        {CraftingPathType::pen, "fine", PathPropertyState::mixed, PathPropertyState::on},
        {CraftingPathType::pen, std::nullopt, PathPropertyState::mixed, PathPropertyState::on}, // no pen: ignored
        {CraftingPathType::pen, "bold", PathPropertyState::mixed, PathPropertyState::mixed},
        {CraftingPathType::pen, "fine", PathPropertyState::mixed, PathPropertyState::mixed},
    };
    SelectedPathProperties selected;
    for (const Step& step : steps) {
        PathElement path;
        path.SetPathType(step.type);
        path.SetPenType(step.pen);
        selected.SetPathType(path);
        selected.SetPenType(path);
        EXPECT_EQ(selected.PathTypeState, step.typeState);
        EXPECT_EQ(selected.PenTypeState, step.penState);
    }
    EXPECT_EQ(selected.PathType, CraftingPathType::cut);
    EXPECT_EQ(selected.PenType, "fine");
}
