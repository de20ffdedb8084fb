#pragma once
// The selection box the canvases draw around the selected elements, with its
// corner handles (scaling), rotation handle, movable rotation-axis mark and
// flip handles. All points, rectangles and lengths are in document units.
#include "editor/canvas/selection/SelectionOverlay.h"
#include "geometry/canvas/PathHandleType.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace gfx {
class Canvas;
}

namespace editor {

using geometry::Embroidery::PathHandleType;

class ISelectionRectangle {
public:
    virtual ~ISelectionRectangle() = default;

    // Axis-aligned bounds of the four mapped corners; (0, 0, 0, 0) without a delegate.
    virtual gfx::Rect Bounds() const = 0;
    // The set point, else CenterPoint.
    virtual gfx::Point RotationAxisPoint() const = 0;
    // Marks the axis as set for the life of the box.
    virtual void SetRotationAxisPoint(gfx::Point point) = 0;
    virtual gfx::Point CenterPoint() const = 0;
    virtual float WidthInDmm() const = 0;
    virtual float HeightInDmm() const = 0;
    virtual float WidthPercentage() const = 0;
    virtual float HeightPercentage() const = 0;
    virtual float OriginalHeightInDmm() const = 0;
    virtual float OriginalWidthInDmm() const = 0;
    virtual bool ScaleProportionally() const = 0;
    virtual float Rotation() const = 0;
    // Factors to multiply the current scales by to reach the size; the box
    // does not change.
    virtual std::pair<float, float> CalculateScaleFromWidth(double newSelectionWidth) const = 0;
    virtual std::pair<float, float> CalculateScaleFromHeight(double newSelectionHeight) const = 0;
    virtual std::pair<float, float> CalculateScaleFromWidthPercentage(double widthPercent) const = 0;
    virtual std::pair<float, float> CalculateScaleFromHeightPercentage(double heightPercent) const = 0;
    virtual void SetScaleProportionally(bool value) = 0;
    // The rotation still to apply to reach the angle; the box does not change.
    virtual float RotateToAngle(double angleInRadians) const = 0;
    // Hit tests, in the order the editor asks them: axis, corners, rotation
    // handle, box. Handle sizes follow the zoom of the latest paint.
    virtual std::optional<PathHandleType> HitCornerTest(gfx::Point point) const = 0;
    virtual bool HitRotationHandleTest(gfx::Point point) const = 0;
    virtual bool HitRotationAxisTest(gfx::Point point) const = 0;
    virtual bool HitFlipHorizontal(gfx::Point point) const = 0;
    virtual bool HitFlipVertical(gfx::Point point) const = 0;
    virtual bool HitTest(gfx::Point point) const = 0;
    // Draws in document units under the canvas's matrix; the canvas state is
    // restored afterwards.
    virtual void Paint(gfx::Canvas& canvas) = 0;
    // What Paint draws, as filled rectangles, circles and triangles for
    // scene-graph nodes. Counts as a paint for the handle sizes.
    virtual std::vector<OverlayShape> OverlayShapes() = 0;
    // Length on the screen in mm -> document units at the current zoom.
    virtual void SetRealWorldMmAsDocumentUnit(std::function<float(float)> conversion) = 0;
};

} // namespace editor
