#include "geometry/canvas/CanvasHelpers.h"

#include <algorithm>
#include <cmath>

namespace geometry::Embroidery {

float CanvasHelpers::CalculateScaleXProportion(gfx::Point ptOrigin, gfx::Point ptHandleCoordinate, gfx::Point ptTest,
                                               PathHandleType scaleDragHandle, bool isFlipX, bool isFlipY) {
    constexpr double kPi = 3.141592653589793;
    const gfx::Point u = ptHandleCoordinate - ptOrigin, v = ptTest - ptOrigin;
    const float lengths = std::sqrt(v.x * v.x + v.y * v.y) * std::sqrt(u.x * u.x + u.y * u.y);
    float s = (v.y * u.x - v.x * u.y) / lengths;
    // Rounding can carry a perpendicular drag just past 1, where the arc sine
    // has no value; that drag is far off the diagonal, not undecided.
    if (std::isfinite(s)) s = std::clamp(s, -1.0f, 1.0f);
    const double angle = std::asin(static_cast<double>(s));
    if (!std::isfinite(angle)) return 0.5f;
    const double deg = angle * 180 / kPi;
    const double t = deg < -5 ? -1 : deg > 5 ? 1 : (deg - (-5)) / 10 * 2 - 1;
    const auto r = static_cast<float>((t - (-1)) * 0.5);
    bool invert = scaleDragHandle == PathHandleType::scaleLeftTop || scaleDragHandle == PathHandleType::scaleRightBottom;
    if (isFlipX) invert = !invert;
    if (isFlipY) invert = !invert;
    return invert ? 1 - r : r;
}

} // namespace geometry::Embroidery
