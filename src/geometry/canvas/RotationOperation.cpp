#include "geometry/canvas/RotationOperation.h"

#include <cmath>

namespace geometry::Embroidery {

std::optional<float> RotationOperation::CalculateRotation() {
    SetRotationPoint(Pivot);
    const gfx::Point last = MouseDragLast - Pivot, now = MouseDrag - Pivot;
    const auto a0 = static_cast<float>(std::atan2(static_cast<double>(last.y), static_cast<double>(last.x)));
    const auto a1 = static_cast<float>(std::atan2(static_cast<double>(now.y), static_cast<double>(now.x)));
    const float angle = a1 - a0;
    if (!std::isfinite(angle)) return std::nullopt;
    return angle;
}

} // namespace geometry::Embroidery
