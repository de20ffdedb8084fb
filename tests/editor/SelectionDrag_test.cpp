#include "SelectionTestSupport.h"
#include "editor/canvas/selection/SelectionBoxTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace editor;
using namespace selection_test;
namespace CraftingExtensions = document::CraftingExtensions;

namespace {

constexpr double kDragPi = std::numbers::pi;

gfx::Point around(gfx::Point centre, gfx::Point v, double degrees) {
    const double a = degrees * kDragPi / 180;
    return {centre.x + static_cast<float>(v.x * std::cos(a) - v.y * std::sin(a)),
            centre.y + static_cast<float>(v.x * std::sin(a) + v.y * std::cos(a))};
}

// A box over real elements; steps change the box and the elements follow.
struct Drag {
    explicit Drag(std::vector<gfx::Rect> rects) {
        for (const gfx::Rect& r : rects) selected.push_back(elements.rectangle(r));
        box = selected.size() == 1
                  ? SvgSelectionRectangle::CreateForSingleSelection(selected.front())
                  : SvgSelectionRectangle::CreateForMultiOrGroupSelection(selected, selected, false);
        swept = box->RotationInRadians();
    }

    void apply(const SelectionBoxStep& step) {
        if (!step.ElementTransform) return;
        for (auto* element : selected)
            ASSERT_TRUE(CraftingExtensions::TransformElement(element, *step.ElementTransform));
    }
    ApplySelectionTransformResult scale(PathHandleType corner, gfx::Point start, gfx::Point next, bool locked) {
        const SelectionBoxStep step = SelectionBoxTransform::ScaleFromCorner(*box, corner, start, next, locked);
        apply(step);
        return step.Result;
    }
    void rotate(gfx::Point start, gfx::Point next) {
        apply(SelectionBoxTransform::RotateAboutAxis(*box, start, next, swept));
    }
    // The elements' bounds coincide with the box's.
    void expectElementsOnTheBox(const char* what) const {
        const gfx::Rect expected = box->Bounds(), actual = *boundsOf(selected);
        EXPECT_NEAR(actual.left, expected.left, 1e-3) << what;
        EXPECT_NEAR(actual.top, expected.top, 1e-3) << what;
        EXPECT_NEAR(actual.right, expected.right, 1e-3) << what;
        EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3) << what;
    }

    Elements elements;
    std::vector<document::ICraftingDocumentElement*> selected;
    std::unique_ptr<SvgSelectionRectangle> box;
    double swept = 0;
};

void expectNear(gfx::Point actual, gfx::Point expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

} // namespace

TEST(SelectionDrag, TranslateStepsMoveBoxAndElementsByTheirExactSum) {
    Drag drag({{10, 10, 30, 20}, {40, 5, 45, 25}});
    const gfx::Point steps[] = {{0.1f, 0.2f}, {0.1f, 0.2f}, {-3.3f, 1.7f}, {12.25f, -0.05f}};
    gfx::Point total;
    for (const gfx::Point step : steps) {
        drag.box->Translation.x += step.x;
        drag.box->Translation.y += step.y;
        for (auto* element : drag.selected) CraftingExtensions::TranslateElement(element, step.x, step.y);
        total = total + step;
    }
    EXPECT_EQ(drag.box->Translation, (SvgSelectionRectangle::XY{total.x, total.y}));
    expectNear(drag.box->CenterPoint(), gfx::Point{27.5f, 15} + total, "centre");
    drag.expectElementsOnTheBox("after the translate");
}

TEST(SelectionDrag, CornerScaleKeepsTheCentreAndIsRefusedPastIt) {
    struct Step {
        const char* name;
        bool locked;
        gfx::Point next; // the pointer moves on from the previous accepted point
        ApplySelectionTransformResult result;
        SvgSelectionRectangle::XY scale; // after the step
    };
    using R = ApplySelectionTransformResult;
    // 20 by 10 around the centre (20, 15); the pointer starts on the bottom-right corner.
    const Step steps[] = {
        {"along the diagonal", true, {35, 22.5f}, R::acceptedPoint, {1.5f, 1.5f}},
        {"back towards the centre", true, {25, 17.5f}, R::acceptedPoint, {0.5f, 0.5f}},
        {"across the centre, locked", true, {15, 12.5f}, R::rejectedPoint, {0.5f, 0.5f}},
        {"just past the centre, free", false, {19.9f, 17.5f}, R::rejectedPoint, {0.5f, 0.5f}},
        {"wider only, free", false, {30, 17.5f}, R::acceptedPoint, {1, 0.5f}},
    };
    for (double degrees : {0.0, 35.0}) {
        Drag drag({{10, 10, 30, 20}});
        const gfx::Point centre{20, 15};
        if (degrees != 0) {
            drag.rotate(around(centre, {0, -10}, 0), around(centre, {0, -10}, degrees));
            drag.expectElementsOnTheBox("turned");
        }
        auto place = [&](gfx::Point p) { return around(centre, p - centre, degrees); };
        gfx::Point last = place({30, 20});
        for (const Step& step : steps) {
            const std::string name = std::string(step.name) + " at " + std::to_string(degrees);
            const gfx::Matrix before = drag.box->Matrix();
            const gfx::Point next = place(step.next);
            EXPECT_EQ(drag.scale(PathHandleType::scaleRightBottom, last, next, step.locked), step.result) << name;
            if (step.result == R::acceptedPoint)
                last = next;
            else
                EXPECT_EQ(drag.box->Matrix(), before) << name;
            EXPECT_NEAR(drag.box->Scale.x, step.scale.x, 1e-4) << name;
            EXPECT_NEAR(drag.box->Scale.y, step.scale.y, 1e-4) << name;
            expectNear(drag.box->CenterPoint(), centre, name);
            drag.expectElementsOnTheBox(name.c_str());
        }
    }
}

TEST(SelectionDrag, LockedCornerScaleBlendsTheAxesWithinFiveDegreesOfTheDiagonal) {
    struct Case {
        double degreesOffDiagonal; // clockwise on the screen
        float scale;
    };
    // From the centre (20, 15) the bottom-right corner lies at (10, 5); the
    // pointer moves to 1.5 times that, turned off the diagonal.
    const Case cases[] = {{0, 1.5f},        {10, 1.9982f},  {-10, 1.6074f},
                          {2.5, 1.5885f},  {-2.5, 1.4904f}, {30, 2.799f}};
    for (const Case& c : cases) {
        Drag drag({{10, 10, 30, 20}});
        const gfx::Point next = around({20, 15}, gfx::Point{10, 5} * 1.5f, c.degreesOffDiagonal);
        ASSERT_EQ(drag.scale(PathHandleType::scaleRightBottom, {30, 20}, next, true),
                  ApplySelectionTransformResult::acceptedPoint);
        EXPECT_NEAR(drag.box->Scale.x, c.scale, 1e-3) << c.degreesOffDiagonal;
        EXPECT_EQ(drag.box->Scale.x, drag.box->Scale.y) << c.degreesOffDiagonal;
    }
    // The other corners weigh the sides the other way round.
    Drag drag({{10, 10, 30, 20}});
    const gfx::Point next = around({20, 15}, gfx::Point{10, -5} * 1.5f, -10);
    drag.scale(PathHandleType::scaleRightTop, {30, 10}, next, true);
    EXPECT_NEAR(drag.box->Scale.x, 1.9982f, 1e-3);
}

TEST(SelectionDrag, RotationTurnsAboutTheCentreOrAMovedAxis) {
    Drag drag({{10, 10, 30, 30}});
    const gfx::Point centre{20, 20};
    for (int step = 0; step < 9; ++step)
        drag.rotate(around(centre, {0, -15}, step * 10), around(centre, {0, -15}, step * 10 + 10));
    EXPECT_NEAR(drag.box->RotationInRadians(), kDragPi / 2, 1e-6);
    expectNear(drag.box->CenterPoint(), centre, "the centre stays");
    // A quarter turn clockwise takes the top-left corner to the top right.
    expectNear(CraftingExtensions::GetTotalMatrix(drag.selected[0]).mapXY(10, 10), {30, 10}, "element corner");
    drag.expectElementsOnTheBox("quarter turn");

    // About the moved axis: its top-left corner stays, the centre swings round it.
    Drag axis({{10, 10, 30, 30}});
    axis.box->SetRotationAxisPoint({10, 10});
    axis.rotate({10, -5}, {25, 10});
    EXPECT_NEAR(axis.box->RotationInRadians(), kDragPi / 2, 1e-6);
    expectNear(axis.box->CornerPathsAndTypes()[0].second, {10, 10}, "the axis corner stays");
    expectNear(axis.box->CenterPoint(), {0, 20}, "the centre swings");
    axis.expectElementsOnTheBox("about the axis");
}

TEST(SelectionDrag, SlowRotationIsNotSwallowedByTheTenthOfADegreeRounding) {
    Drag drag({{10, 10, 30, 30}});
    const gfx::Point centre{20, 20};
    // 300 steps of 0.01 degree: each alone rounds away.
    for (int step = 0; step < 300; ++step)
        drag.rotate(around(centre, {0, -15}, step * 0.01), around(centre, {0, -15}, (step + 1) * 0.01));
    EXPECT_NEAR(drag.box->RotationInRadians() * 180 / kDragPi, 3.0, 0.051);
    const gfx::Matrix total = CraftingExtensions::GetTotalMatrix(drag.selected[0]);
    EXPECT_NEAR(std::atan2(total.getSkewY(), total.getScaleX()), drag.box->RotationInRadians(), 1e-5)
        << "the element turned with the box";
    drag.expectElementsOnTheBox("slow turn");
}
