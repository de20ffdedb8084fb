#pragma once
// One step of a scale or rotation drag on an element selection box: the box
// changes and the step says what the selected elements must undergo.
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "gfx/Matrix.h"

#include <optional>

namespace editor {

enum class ApplySelectionTransformResult { acceptedPoint = 0, rejectedPoint = 1 };

struct SelectionBoxStep {
    ApplySelectionTransformResult Result = ApplySelectionTransformResult::acceptedPoint;
    // The change in document space (new box matrix x inverse of the old one)
    // to apply to every selected element; none when the box did not change
    // or its old matrix cannot be inverted.
    std::optional<gfx::Matrix> ElementTransform;
};

namespace SelectionBoxTransform {

// Scales about the box centre by the pointer's move from start to next.
// Proportionally when lockProportions holds: the factor follows the x or the
// y movement by the side of the corner's diagonal the pointer is on, blended
// within 5 degrees of it. Refused (and the box unchanged) when a scale would
// be 1e-7 or less: a corner dragged across the centre cannot turn the box
// inside out.
SelectionBoxStep ScaleFromCorner(SvgSelectionRectangle& box, PathHandleType corner, gfx::Point start,
                                 gfx::Point next, bool lockProportions);

// Turns the box about its rotation axis point by the angle the pointer swept
// from start to next. sweptAngle carries the drag's exact angle from step to
// step (start it at the box's RotationInRadians()), so the box's rounding to
// 0.1 degree cannot swallow a slow drag.
SelectionBoxStep RotateAboutAxis(SvgSelectionRectangle& box, gfx::Point start, gfx::Point next, double& sweptAngle);

} // namespace SelectionBoxTransform

} // namespace editor
