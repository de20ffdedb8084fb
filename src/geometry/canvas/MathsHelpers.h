#pragma once
// Rounding, angle normalisation and point bounds for the canvas arithmetic.
#include <array>
#include <limits>
#include <optional>
#include <ranges>

namespace geometry::Embroidery {

namespace MathsHelpers {

// Up to the next tenth: 1.21 gives 1.3, -1.29 gives -1.2.
float RoundUp1dp(float x);
// Degrees rounded to degreesDecimalPoints places (ties to even, in decimal
// arithmetic), folded into -180..180, back in radians. A non-finite angle
// comes back unchanged.
double CorrectAngleInRadiansToMinusPiPlusPiRange(double angleInRadians, int degreesDecimalPoints);

// Smallest x, smallest y, largest x, largest y; none for no items.
template <std::ranges::input_range Items, typename XGetter, typename YGetter>
std::optional<std::array<float, 4>> BoundOfPointsF(const Items& xys, XGetter xGetter, YGetter yGetter) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::array<float, 4> bounds{inf, inf, -inf, -inf};
    bool any = false;
    for (const auto& item : xys) {
        const float x = xGetter(item), y = yGetter(item);
        if (!any || x < bounds[0]) bounds[0] = x;
        if (!any || y < bounds[1]) bounds[1] = y;
        if (!any || x > bounds[2]) bounds[2] = x;
        if (!any || y > bounds[3]) bounds[3] = y;
        any = true;
    }
    if (!any) return std::nullopt;
    return bounds;
}

} // namespace MathsHelpers

} // namespace geometry::Embroidery
