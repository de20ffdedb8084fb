#include "SelectionTestSupport.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace editor;
using namespace selection_test;

namespace {

using EDrawStyle = SelectionRectangleBase::EDrawStyle;

constexpr float kPi = std::numbers::pi_v<float>;

float radians(float degrees) { return degrees * kPi / 180; }

gfx::Point turned(gfx::Point v, float angle) {
    return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)};
}

// The base box over a plain model, for what element boxes never show: flips,
// an unlocked aspect ratio.
class PlainBox final : public SelectionRectangleBase, public ISelectionRectangleBaseDelegate {
public:
    explicit PlainBox(gfx::Rect r) : rect(r) { Delegate = this; }

    gfx::Matrix Matrix() const override { return matrix; }
    gfx::Rect OriginalRect() const override { return rect; }
    bool IsVerticalFlipped() const override { return verticalFlip; }
    bool IsHorizontalFlipped() const override { return horizontalFlip; }
    float ScaleX() const override { return scaleX; }
    float ScaleY() const override { return scaleY; }
    bool ProportionalLocked() const override { return locked; }
    void SetProportionalLocked(bool value) override { locked = value; }
    float RotationInRadians() const override { return 0; }
    bool HitTest(gfx::Point) const override { return false; }
    SelectionRectangleBaseProperties Properties() const override { return SelectionRectangleBaseProperties::Flippable; }
    std::vector<int> MultiSubDesignsToDraw() const override { return {}; }
    std::vector<MultiDesignBounds> OtherMultiDesignBoundsRectangles() const override { return {}; }
    void DrawOtherMultiDesignBoundsRectangles(gfx::Canvas&, const gfx::Paint&, const gfx::Paint&) const override {}
    bool IsInHoop() const override { return true; }
    bool IsOutside() const override { return false; }
    void SetIsOutside(bool) override {}

    gfx::Matrix matrix;
    gfx::Rect rect;
    bool verticalFlip = false, horizontalFlip = false, locked = false;
    float scaleX = 1, scaleY = 1;
};

// A single-element box over a rectangle of the given size in dips at the
// zoom, painted once so its handles have their size.
struct SizedBox {
    SizedBox(float widthDips, float heightDips, float zoom, gfx::Point origin = {10, 10}) {
        dip = kDipMm / zoom;
        element = elements.rectangle(gfx::Rect::fromXYWH(origin.x, origin.y, widthDips * dip, heightDips * dip));
        box = SvgSelectionRectangle::CreateForSingleSelection(element);
        box->SetRealWorldMmAsDocumentUnit(zoomConversion(zoom));
        box->OverlayShapes();
    }
    Elements elements;
    document::PathElement* element;
    std::unique_ptr<SvgSelectionRectangle> box;
    float dip;
};

int countHitShapes(const std::vector<SelectionRectangleBase::Path>& paths) {
    return static_cast<int>(std::count_if(paths.begin(), paths.end(),
                                          [](const auto& p) { return p.DrawStyle == EDrawStyle::ForHitting; }));
}

} // namespace

TEST(SelectionBox, HandlesFollowTheShortEdgeInDipsAtEveryZoom) {
    struct Case {
        float shortDips;
        int corners;
        bool axisMark;
    };
    const Case cases[] = {{35.9f, 1, false}, {36.1f, 4, false}, {71.9f, 4, false}, {72.1f, 4, true}};
    for (float zoom : {1.0f, 4.0f}) {
        for (const Case& c : cases) {
            for (bool shortIsHeight : {true, false}) {
                SizedBox sized(shortIsHeight ? 200 : c.shortDips, shortIsHeight ? c.shortDips : 200, zoom);
                SvgSelectionRectangle& box = *sized.box;
                const std::string name = "zoom " + std::to_string(zoom) + ", short edge " + std::to_string(c.shortDips);
                EXPECT_EQ(countHitShapes(box.CornerPaths()), c.corners) << name;
                EXPECT_EQ(box.HasMultipleCorners(), c.corners == 4) << name;
                EXPECT_EQ(box.RotationAxis().has_value(), c.axisMark) << name;
                EXPECT_EQ(box.HitRotationAxisTest(box.CenterPoint()), c.axisMark) << name;
                EXPECT_EQ(box.RotationAxisPaths().empty(), !c.axisMark) << name;
                // Element boxes never show flip handles.
                EXPECT_TRUE(box.FlipHorizontal().empty() && box.FlipVertical().empty()) << name;
                EXPECT_FALSE(box.HitFlipHorizontal(box.CenterPoint())) << name;
            }
        }
    }
    // A lone corner handle is the bottom-right one, and the short edge counts
    // after the matrix: scaling the box up brings the other three.
    SizedBox small(35, 35, 2);
    EXPECT_EQ(small.box->CornerPaths().front().Type, PathHandleType::scaleRightBottom);
    EXPECT_EQ(small.box->CornerPathsAndTypes().size(), 4u);
    small.box->SetScale(1.1f, 1.1f);
    EXPECT_TRUE(small.box->HasMultipleCorners());
    // The rotation axis still answers for a small box: the centre.
    EXPECT_EQ(small.box->RotationAxisPoint(), small.box->CenterPoint());
}

TEST(SelectionBox, FlipHandlesNeedRoomAndTheFlagAndSitOnTheShownEdges) {
    const float dip = 1; // no conversion function: one dip is one document unit
    PlainBox box(gfx::Rect::fromLTRB(0, 0, 100, 71.9f));
    box.OverlayShapes();
    EXPECT_FALSE(box.HitFlipHorizontal({100, 36}));
    box.rect.bottom = 72.1f;
    EXPECT_TRUE(box.HitFlipHorizontal({100 + 17 * dip, 36}));
    EXPECT_FALSE(box.HitFlipHorizontal({100 + 19 * dip, 36}));
    EXPECT_TRUE(box.HitFlipVertical({50, 72.1f + 17 * dip}));
    EXPECT_TRUE(box.HitRotationHandleTest({50, -35 * dip}));
    EXPECT_EQ(box.FlipVertical().size(), 5u);

    // Flipped vertically (the matrix mirrors the box about its middle), the
    // rotation handle hangs off the original bottom edge, now shown on top.
    box.verticalFlip = box.horizontalFlip = true;
    box.matrix = gfx::Matrix::scale(-1, -1, 50, 36.05f);
    EXPECT_TRUE(box.HitRotationHandleTest({50, -35 * dip}));
    EXPECT_TRUE(box.HitFlipVertical({50, 72.1f + 17 * dip}));
    EXPECT_TRUE(box.HitFlipHorizontal({100 + 17 * dip, 36}));
    EXPECT_FALSE(box.HitFlipHorizontal({-17 * dip, 36}));
}

TEST(SelectionBox, CornerSquaresReach18DipsFromTheCornerAlongTheBoxAxes) {
    struct Case {
        const char* name;
        PathHandleType corner;
        gfx::Point offsetDips; // in the box's own frame
        std::optional<PathHandleType> expected;
    };
    const auto RB = PathHandleType::scaleRightBottom, LT = PathHandleType::scaleLeftTop,
               RT = PathHandleType::scaleRightTop;
    const Case cases[] = {
        {"10 dips out", RB, {10, 10}, RB},
        {"just inside", RB, {17.5f, 17.5f}, RB},
        {"just outside", RB, {18.5f, 18.5f}, std::nullopt},
        {"20 dips out", RB, {20, 20}, std::nullopt},
        {"inside the box", RB, {-17.5f, -17.5f}, RB},
        {"top left", LT, {-17.5f, -17.5f}, LT},
        {"top right, outside", RT, {18.5f, 0}, std::nullopt},
        {"top right", RT, {17.5f, -17.5f}, RT},
    };
    for (float zoom : {1.0f, 3.0f}) {
        for (float degrees : {0.0f, 30.0f}) {
            SizedBox sized(120, 80, zoom);
            SvgSelectionRectangle& box = *sized.box;
            box.SetRotationInRadians(radians(degrees));
            for (const Case& c : cases) {
                gfx::Point corner;
                for (const auto& [type, point] : box.CornerPathsAndTypes())
                    if (type == c.corner) corner = point;
                const gfx::Point p = corner + turned(c.offsetDips * sized.dip, radians(degrees));
                EXPECT_EQ(box.HitCornerTest(p), c.expected) << c.name << " at zoom " << zoom << ", " << degrees;
            }
        }
    }
    // A box never painted has handles of size 0.
    Elements elements;
    auto unpainted = SvgSelectionRectangle::CreateForSingleSelection(elements.rectangle({0, 0, 10, 10}));
    EXPECT_EQ(unpainted->HitCornerTest({10, 10}), std::nullopt);
}

TEST(SelectionBox, RotationHandleSpans17To53DipsAboveTheTopEdge) {
    struct Case {
        gfx::Point offsetDips; // from the top middle; y up the box
        bool hit;
    };
    const Case cases[] = {{{0, 16.5f}, false}, {{0, 17.5f}, true},  {{0, 52.5f}, true},
                          {{0, 53.5f}, false}, {{17.5f, 35}, true}, {{18.5f, 35}, false}};
    for (float degrees : {0.0f, -60.0f}) {
        SizedBox sized(120, 80, 2);
        SvgSelectionRectangle& box = *sized.box;
        box.SetRotationInRadians(radians(degrees));
        const gfx::Point anchor = box.Matrix().mapXY(box.OriginalRect().centerX(), box.OriginalRect().top);
        for (const Case& c : cases) {
            const gfx::Point local{c.offsetDips.x, -c.offsetDips.y};
            const gfx::Point p = anchor + turned(local * sized.dip, radians(degrees));
            EXPECT_EQ(box.HitRotationHandleTest(p), c.hit) << c.offsetDips.x << "," << c.offsetDips.y << " " << degrees;
        }
    }
}

TEST(SelectionBox, RotationAxisFollowsTheCentreUntilSetAndItsMarkIsNotTurned) {
    SizedBox sized(200, 100, 1);
    SvgSelectionRectangle& box = *sized.box;
    EXPECT_EQ(box.RotationAxisPoint(), box.CenterPoint());
    box.AdjustTranslate(5, -3);
    EXPECT_EQ(box.RotationAxisPoint(), box.CenterPoint());

    box.SetRotationInRadians(radians(45));
    const gfx::Point centre = box.CenterPoint(), d = gfx::Point{11.5f, 11.5f} * sized.dip;
    EXPECT_TRUE(box.HitRotationAxisTest(centre + d)) << "the mark's square stays upright";
    EXPECT_FALSE(box.HitRotationAxisTest(centre + gfx::Point{12.5f, 0} * sized.dip));

    const gfx::Point set{12, 13};
    box.SetRotationAxisPoint(set);
    box.AdjustTranslate(7, 7);
    EXPECT_EQ(box.RotationAxisPoint(), set);
    EXPECT_TRUE(box.HitRotationAxisTest(set));
}

TEST(SelectionBox, ScaleFactorsForTypedSizesKeepTheRatioWhenLocked) {
    struct Case {
        const char* name;
        bool locked;
        float scaleX, scaleY;
        std::function<std::pair<float, float>(const ISelectionRectangle&)> ask;
        std::pair<float, float> expected;
    };
    // The original rectangle is 40 by 10.
    const Case cases[] = {
        {"double width, locked", true, 1, 1, [](auto& b) { return b.CalculateScaleFromWidth(80); }, {2, 2}},
        {"double width, free", false, 1, 1, [](auto& b) { return b.CalculateScaleFromWidth(80); }, {2, 1}},
        {"half width in percent, free", false, 1, 1,
         [](auto& b) { return b.CalculateScaleFromWidthPercentage(50); }, {0.5f, 1}},
        {"height on a scaled box, locked", true, 2, 4, [](auto& b) { return b.CalculateScaleFromHeight(20); },
         {0.5f, 0.5f}},
        {"height percent on a scaled box, free", false, 2, 4,
         [](auto& b) { return b.CalculateScaleFromHeightPercentage(200); }, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        PlainBox box(gfx::Rect::fromLTRB(10, 10, 50, 20));
        box.SetScaleProportionally(c.locked);
        box.scaleX = c.scaleX;
        box.scaleY = c.scaleY;
        const auto [fx, fy] = c.ask(box);
        EXPECT_FLOAT_EQ(fx, c.expected.first) << c.name;
        EXPECT_FLOAT_EQ(fy, c.expected.second) << c.name;
    }
    // Element boxes are always locked.
    SizedBox sized(100, 50, 1);
    sized.box->SetScaleProportionally(false);
    EXPECT_TRUE(sized.box->ScaleProportionally());
    const auto [fx, fy] = sized.box->CalculateScaleFromWidth(2 * sized.box->OriginalWidthInDmm());
    EXPECT_FLOAT_EQ(fx, 2);
    EXPECT_FLOAT_EQ(fy, 2);
    sized.box->SetRotationInRadians(kPi / 4);
    EXPECT_FLOAT_EQ(sized.box->RotateToAngle(kPi / 2), kPi / 4);
}

TEST(SelectionBox, MatrixScalesThenRotatesThenTranslatesAboutTheOrigin) {
    Elements elements;
    auto box = SvgSelectionRectangle::CreateForSingleSelection(elements.rectangle({10, 20, 30, 60}));
    EXPECT_TRUE(box->Matrix().isIdentity());
    EXPECT_EQ(box->Bounds(), (gfx::Rect{10, 20, 30, 60}));

    const float theta = radians(30);
    box->SetScale(2, 3);
    box->SetRotationInRadians(theta);
    box->Translation = {5, 7};
    const gfx::Point p{30, 60};
    const gfx::Point expected{std::cos(theta) * 2 * p.x - std::sin(theta) * 3 * p.y + 5,
                              std::sin(theta) * 2 * p.x + std::cos(theta) * 3 * p.y + 7};
    const gfx::Point mapped = box->Matrix().mapPoint(p);
    EXPECT_NEAR(mapped.x, expected.x, 1e-4);
    EXPECT_NEAR(mapped.y, expected.y, 1e-4);
    EXPECT_FLOAT_EQ(box->WidthInDmm(), 40);
    EXPECT_FLOAT_EQ(box->HeightInDmm(), 120);
    EXPECT_FLOAT_EQ(box->WidthPercentage(), 200);

    // Without a correction a scale grows the box about the document origin;
    // with the pivot correction q - M1(M0^-1(q)) it grows about q.
    auto plain = SvgSelectionRectangle::CreateForSingleSelection(elements.rectangle({10, 20, 30, 60}));
    const gfx::Point q = plain->CenterPoint();
    const gfx::Matrix m0 = plain->Matrix();
    plain->SetScale(2, 2);
    EXPECT_EQ(plain->Bounds(), (gfx::Rect{20, 40, 60, 120}));
    const gfx::Point back = plain->Matrix().mapPoint(m0.invert()->mapPoint(q));
    plain->AdjustTranslate(q.x - back.x, q.y - back.y);
    EXPECT_EQ(plain->Bounds(), (gfx::Rect{0, 0, 40, 80}));
    EXPECT_EQ(plain->CenterPoint(), q);
}

TEST(SelectionBox, RotationIsRoundedToATenthOfADegreeWithinHalfATurn) {
    struct Case {
        float from, by, expected; // degrees
    };
    const Case cases[] = {{170, 20, -170}, {10, 0.04f, 10}, {10, 0.06f, 10.1f}, {-175, -10, 175}, {0, 540, 180}};
    for (const Case& c : cases) {
        Elements elements;
        auto box = SvgSelectionRectangle::CreateForSingleSelection(elements.rectangle({0, 0, 1, 1}));
        box->SetRotationInRadians(radians(c.from));
        box->AdjustRotation(radians(c.by));
        EXPECT_NEAR(box->RotationInRadians(), radians(c.expected), 1e-6) << c.from << " + " << c.by;
    }
}

TEST(SelectionBox, PressesWithinTwoScreenMillimetresOfTheOutlineHitTheBox) {
    struct Case {
        const char* name;
        gfx::Point screenMm; // from the box's bottom-right corner, in the box frame
        bool hit;
    };
    const Case cases[] = {
        {"inside", {-1, -1}, true},          {"1 mm right of the edge", {1, -5}, true},
        {"3 mm right of the edge", {3, -5}, false}, {"1.9 mm below", {-5, 1.9f}, true},
        {"beyond the end of an edge, near the corner", {1.4f, 1.4f}, true},
        {"beyond the corner's reach", {1.5f, 1.5f}, false},
    };
    for (float zoom : {1.0f, 0.5f}) {
        Elements elements;
        auto box = SvgSelectionRectangle::CreateForSingleSelection(elements.rectangle({10, 10, 60, 40}));
        box->SetRealWorldMmAsDocumentUnit(zoomConversion(zoom));
        box->SetRotationInRadians(radians(20));
        const gfx::Point corner = box->CornerPathsAndTypes()[3].second;
        for (const Case& c : cases) {
            const gfx::Point p = corner + turned(c.screenMm * (1 / zoom), radians(20));
            EXPECT_EQ(box->HitTest(p), c.hit) << c.name << " at zoom " << zoom;
        }
        // Without the conversion only the inside counts.
        box->SetRealWorldMmAsDocumentUnit({});
        EXPECT_FALSE(box->HitTest(corner + turned(gfx::Point{1, -5} * (1 / zoom), radians(20))));
        EXPECT_TRUE(box->HitTest(corner + turned(gfx::Point{-1, -1}, radians(20))));
    }
}

TEST(SelectionBox, OriginalRectangleIsTheSelectionsBoundsAtCreation) {
    Elements elements;
    auto* a = elements.rectangle(gfx::Rect::fromLTRB(12.34f, 5, 20, 10));
    auto* b = elements.rectangle(gfx::Rect::fromLTRB(30, 12, 40.06f, 20));
    auto* ties = elements.rectangle(gfx::Rect::fromLTRB(1.25f, 0.75f, 2.75f, 3.25f));
    auto* empty = static_cast<document::PathElement*>(elements.root.Add(std::make_unique<document::PathElement>()));
    auto* group = elements.group({{0, 0, 1, 1}, {2, 2, 3, 3}});

    struct Case {
        const char* name;
        std::vector<document::ICraftingDocumentElement*> selected;
        gfx::Rect expected;
    };
    const Case cases[] = {
        {"two elements, rounded to 0.1 mm", {a, b}, {12.3f, 5, 40.1f, 20}},
        {"ties go to the even tenth", {ties}, {1.2f, 0.8f, 2.8f, 3.2f}},
        {"no bounds", {empty}, {0, 0, 1000, 1000}},
        {"nothing selected", {}, {0, 0, 1000, 1000}},
    };
    for (const Case& c : cases) {
        auto box = SvgSelectionRectangle::CreateForMultiOrGroupSelection(c.selected, c.selected, false);
        EXPECT_EQ(box->OriginalRect(), c.expected) << c.name;
        EXPECT_EQ(box->BoxType(), SvgSelectionRectangle::Type::multi) << c.name;
    }

    auto single = SvgSelectionRectangle::CreateForSingleSelection(a);
    EXPECT_EQ(single->OriginalRect(), *a->TightTransformedBoundingRect());
    EXPECT_FLOAT_EQ(single->WidthInDmm(), 20 - 12.34f);
    EXPECT_FLOAT_EQ(single->HeightInDmm(), 5);
    EXPECT_EQ(SvgSelectionRectangle::CreateForSingleSelection(empty)->OriginalRect(), (gfx::Rect{}));
    EXPECT_EQ(SvgSelectionRectangle::CreateForSingleSelection(group)->OriginalRect(), (gfx::Rect{}));

    const std::vector<document::ICraftingDocumentElement*> members{group->Children()[0].get(),
                                                                   group->Children()[1].get()};
    const std::vector<document::ICraftingDocumentElement*> bound{group};
    auto whole = SvgSelectionRectangle::CreateForMultiOrGroupSelection(members, bound, true);
    EXPECT_EQ(whole->BoxType(), SvgSelectionRectangle::Type::group);
    EXPECT_EQ(whole->OriginalRect(), (gfx::Rect{0, 0, 3, 3}));
}

TEST(SelectionBox, ElementOutlinesFollowTheOutsideFlagsAndTheReplacedSelection) {
    Elements elements;
    auto* inside = elements.rectangle({0, 0, 10, 10});
    auto* outside = elements.rectangle({20, 0, 30, 10});
    outside->SetIsOutsideCanvas(true);
    auto* group = elements.group({{40, 0, 45, 5}, {46, 6, 50, 10}});
    group->Children()[1]->SetIsOutsideCanvas(true);
    // The editor passes the selected leaves and, to outline, the group whole.
    const std::vector<document::ICraftingDocumentElement*> leaves{inside, outside, group->Children()[0].get(),
                                                                  group->Children()[1].get()};
    const std::vector<document::ICraftingDocumentElement*> selected{inside, outside, group};
    auto box = SvgSelectionRectangle::CreateForMultiOrGroupSelection(leaves, selected, false);

    const std::vector<MultiDesignBounds> expected{
        {{0, 0, 10, 10}, false}, {{20, 0, 30, 10}, true}, {{40, 0, 50, 10}, true}};
    const auto outlines = box->OtherMultiDesignBoundsRectangles();
    ASSERT_EQ(outlines.size(), expected.size());
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        EXPECT_EQ(outlines[i].Rect, expected[i].Rect) << i;
        EXPECT_EQ(outlines[i].Outside, expected[i].Outside) << i;
    }

    const std::vector<document::ICraftingDocumentElement*> fewer{inside};
    box->ReplaceSelection(fewer);
    EXPECT_EQ(box->OtherMultiDesignBoundsRectangles().size(), 1u);
    EXPECT_EQ(box->OriginalRect(), (gfx::Rect{0, 0, 50, 10})) << "the rectangle stays";

    auto single = SvgSelectionRectangle::CreateForSingleSelection(inside);
    single->ReplaceSelection(selected);
    EXPECT_TRUE(single->OtherMultiDesignBoundsRectangles().empty());
}
