#include "geometry/canvas/ScaleOperation.h"

#include <cmath>

namespace geometry::Embroidery {

std::optional<std::pair<float, float>> ScaleOperation::CalculateScale(bool proportionallyScale, float oldScaleX,
                                                                      float oldScaleY, float scaleXProportion) {
    SetupForFixedScaleBeforeTransform();
    // Turn the selection's axes back to horizontal and vertical.
    const double angle = -static_cast<double>(RotationInRadians);
    const auto cos = static_cast<float>(std::cos(angle)), sin = static_cast<float>(std::sin(angle));
    auto unrotate = [cos, sin](gfx::Point p) { return gfx::Point{cos * p.x - sin * p.y, sin * p.x + cos * p.y}; };
    const gfx::Point p = unrotate(Pivot), l = unrotate(MouseDragLast), c = unrotate(MouseDrag);
    const float sx = (c.x - p.x) * ScaleX / (l.x - p.x);
    const float sy = (c.y - p.y) * ScaleY / (l.y - p.y);

    std::pair<float, float> result{sx, sy};
    if (proportionallyScale) {
        const float rx = sx / oldScaleX, ry = sy / oldScaleY, w = scaleXProportion;
        if ((w == 1 && rx <= 0) || (w == 0 && ry <= 0) || (w > 0 && w < 1 && (rx < 0 || ry < 0)))
            return std::nullopt;
        const float k = (1 - w) * ry + rx * w;
        result = {k * oldScaleX, k * oldScaleY};
    }
    // A zero denominator must not put infinities or NaN into a matrix.
    if (!std::isfinite(result.first) || !std::isfinite(result.second)) return std::nullopt;
    return result;
}

} // namespace geometry::Embroidery
