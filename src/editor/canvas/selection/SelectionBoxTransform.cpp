#include "editor/canvas/selection/SelectionBoxTransform.h"

#include "geometry/canvas/CanvasHelpers.h"
#include "geometry/canvas/RotationOperation.h"
#include "geometry/canvas/ScaleOperation.h"

#include <cmath>
#include <numbers>

namespace editor {

namespace {

namespace Embroidery = geometry::Embroidery;

constexpr float kSmallestScale = 1e-7f;

// What the elements must undergo for the box to go from `before` to its matrix now.
std::optional<gfx::Matrix> elementTransform(const SvgSelectionRectangle& box, const gfx::Matrix& before) {
    const std::optional<gfx::Matrix> inverse = before.invert();
    if (!inverse) return std::nullopt;
    return box.Matrix() * *inverse;
}

template <typename Operation>
void prepare(Operation& op, const SvgSelectionRectangle& box, gfx::Point pivot, gfx::Point start, gfx::Point next) {
    op.CalculateMatrix = [&box] { return box.Matrix(); };
    op.Pivot = pivot;
    op.MouseDragLast = start;
    op.MouseDrag = next;
    op.RotationInRadians = box.RotationInRadians();
    op.ScaleX = box.ScaleX();
    op.ScaleY = box.ScaleY();
}

} // namespace

SelectionBoxStep SelectionBoxTransform::ScaleFromCorner(SvgSelectionRectangle& box, PathHandleType corner,
                                                        gfx::Point start, gfx::Point next, bool lockProportions) {
    const gfx::Matrix before = box.Matrix();
    const gfx::Point anchor = box.CenterPoint();
    const float sx0 = box.ScaleX(), sy0 = box.ScaleY();
    Embroidery::ScaleOperation op;
    prepare(op, box, anchor, start, next);

    std::optional<std::pair<float, float>> scales;
    if (lockProportions) {
        gfx::Point cornerPoint = anchor;
        for (const auto& [type, point] : box.CornerPathsAndTypes())
            if (type == corner) cornerPoint = point;
        const float weight = Embroidery::CanvasHelpers::CalculateScaleXProportion(
            anchor, cornerPoint, next, corner, box.IsHorizontalFlipped(), box.IsVerticalFlipped());
        scales = op.CalculateScaleProportional(sx0, sy0, weight);
    } else {
        scales = op.CalculateScaleNonProportional();
    }
    if (!scales || scales->first <= kSmallestScale || scales->second <= kSmallestScale)
        return {ApplySelectionTransformResult::rejectedPoint, std::nullopt};

    box.SetScale(scales->first, scales->second);
    const auto [dx, dy] = op.CalculateTranslationCorrection(); // keeps the centre in place
    box.AdjustTranslate(dx, dy);
    return {ApplySelectionTransformResult::acceptedPoint, elementTransform(box, before)};
}

SelectionBoxStep SelectionBoxTransform::RotateAboutAxis(SvgSelectionRectangle& box, gfx::Point start,
                                                        gfx::Point next, double& sweptAngle) {
    const gfx::Matrix before = box.Matrix();
    Embroidery::RotationOperation op;
    prepare(op, box, box.RotationAxisPoint(), start, next);
    const std::optional<float> angle = op.CalculateRotation();
    if (!angle) return {};
    sweptAngle += static_cast<double>(*angle);
    // The gap between the exact angle and the box's rounded one, within half a turn.
    const double gap =
        std::remainder(sweptAngle - static_cast<double>(box.RotationInRadians()), 2 * std::numbers::pi);
    box.AdjustRotation(static_cast<float>(gap));
    const auto [dx, dy] = op.CalculateTranslationCorrection(); // keeps the pivot in place
    box.AdjustTranslate(dx, dy);
    if (box.Matrix() == before) return {};
    return {ApplySelectionTransformResult::acceptedPoint, elementTransform(box, before)};
}

} // namespace editor
