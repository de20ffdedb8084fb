#include "SelectionTestSupport.h"
#include "editor/canvas/CanvasTransformService.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace editor;
using namespace selection_test;
namespace CraftingExtensions = document::CraftingExtensions;

namespace {

// Two rectangles under one box, as the project preview canvas holds them.
struct PreviewSelection {
    PreviewSelection() {
        selected = {elements.rectangle({10, 10, 30, 30}), elements.rectangle({40, 10, 50, 30})};
        box = SvgSelectionRectangle::CreateForMultiOrGroupSelection(selected, selected, false);
        state.SweptAngle = box->RotationInRadians();
    }
    Elements elements;
    std::vector<document::ICraftingDocumentElement*> selected;
    std::unique_ptr<SvgSelectionRectangle> box;
    CraftingTouchState state;
    CanvasTransformService service;
};

void expectRect(const std::optional<gfx::Rect>& actual, const gfx::Rect& expected, const std::string& what) {
    ASSERT_TRUE(actual) << what;
    EXPECT_NEAR(actual->left, expected.left, 1e-3) << what;
    EXPECT_NEAR(actual->top, expected.top, 1e-3) << what;
    EXPECT_NEAR(actual->right, expected.right, 1e-3) << what;
    EXPECT_NEAR(actual->bottom, expected.bottom, 1e-3) << what;
}

} // namespace

TEST(CanvasTransformService, EachDragKindChangesOnlyWhatItOwns) {
    struct Case {
        std::optional<TouchType> type;
        gfx::Rect elements; // bounds after the step
        gfx::Rect box;
        gfx::Point axis;
    };
    const gfx::Rect start{10, 10, 50, 30};
    const gfx::Point centre{30, 20};
    // The step: 5 mm right and down, the pointer from above the centre to its right.
    const Case cases[] = {
        // The box stays for the caller to move.
        {TouchType::translate, {15, 15, 55, 35}, start, centre},
        // A quarter turn clockwise about the centre.
        {TouchType::rotation, {20, 0, 40, 40}, {20, 0, 40, 40}, centre},
        {TouchType::rotationAxis, start, start, {12, 14}},
        // Scaling is the editor canvas's own; the preview does not scale.
        {TouchType::scale, start, start, centre},
        {TouchType::selectedOneNoMove, start, start, centre},
        {TouchType::flipDoNothing, start, start, centre},
        {TouchType::scrollbarVertical, start, start, centre},
        {std::nullopt, start, start, centre},
    };
    for (const Case& c : cases) {
        const std::string name = c.type ? std::to_string(static_cast<int>(*c.type)) : "none";
        PreviewSelection s;
        s.state.HasCapturedTracker = true;
        s.state.TouchType = c.type;
        s.state.RectCorner = PathHandleType::scaleRightBottom;
        s.state.TouchPoint = {30, 0};
        EXPECT_EQ(s.service.ApplySelectionTransform(s.box.get(), s.selected, s.state, 5, 5, {50, 20}, {12, 14}),
                  ApplySelectionTransformResult::acceptedPoint)
            << name;
        expectRect(boundsOf(s.selected), c.elements, name + " elements");
        expectRect(s.box->Bounds(), c.box, name + " box");
        EXPECT_NEAR(s.box->RotationAxisPoint().x, c.axis.x, 1e-3) << name;
        EXPECT_NEAR(s.box->RotationAxisPoint().y, c.axis.y, 1e-3) << name;
    }
}

TEST(CanvasTransformService, SlowRotationAddsUpThroughTheCallersState) {
    PreviewSelection s;
    s.state.TouchType = TouchType::rotation;
    const gfx::Point centre = s.box->CenterPoint();
    const auto around = [centre](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return gfx::Point{centre.x + static_cast<float>(15 * std::sin(a)),
                          centre.y - static_cast<float>(15 * std::cos(a))};
    };
    // 200 steps of 0.01 degree: each alone would round away in the box.
    for (int step = 0; step < 200; ++step) {
        s.state.TouchPoint = around(step * 0.01);
        s.service.ApplySelectionTransform(s.box.get(), s.selected, s.state, 0, 0, around((step + 1) * 0.01), {});
    }
    EXPECT_NEAR(s.box->RotationInRadians() * 180 / std::numbers::pi, 2.0, 0.051);
    const gfx::Matrix total = CraftingExtensions::GetTotalMatrix(s.selected[0]);
    EXPECT_NEAR(std::atan2(total.getSkewY(), total.getScaleX()), s.box->RotationInRadians(), 1e-5);
}

TEST(CanvasTransformService, RotationWithoutAnAdjustableBoxChangesNothing) {
    PreviewSelection s;
    s.state.TouchType = TouchType::rotation;
    s.state.TouchPoint = {30, 0};
    EXPECT_EQ(s.service.ApplySelectionTransform(nullptr, s.selected, s.state, 0, 0, {50, 20}, {}),
              ApplySelectionTransformResult::acceptedPoint);
    expectRect(boundsOf(s.selected), {10, 10, 50, 30}, "elements");
}
