#include "geometry/canvas/MathsHelpers.h"

#include "core/Decimal.h"

#include <algorithm>
#include <cmath>

namespace geometry::Embroidery {

float MathsHelpers::RoundUp1dp(float x) {
    const float scaled = x * 10.0f;
    return static_cast<float>(std::ceil(static_cast<double>(scaled)) / 10);
}

double MathsHelpers::CorrectAngleInRadiansToMinusPiPlusPiRange(double angleInRadians, int degreesDecimalPoints) {
    if (!std::isfinite(angleInRadians)) return angleInRadians;
    double degrees = angleInRadians * 180 / 3.141592653589793;
    // Whole turns do not change the angle; removing them first keeps the
    // decimal mantissa from overflowing on absurd inputs.
    if (std::abs(degrees) >= 1e30) degrees = std::fmod(degrees, 360.0);
    using core::Decimal;
    Decimal deg = Decimal::fromDouble(degrees).round(std::clamp(degreesDecimalPoints, 0, 28));
    const Decimal half(180), turn(360);
    if (deg > half) deg = deg - Decimal::divide(deg - half, turn)->ceiling() * turn;
    if (deg < -half) deg = deg + Decimal::divide(-deg - half, turn)->ceiling() * turn;
    return deg.toDouble() * 0.017453292519943295;
}

} // namespace geometry::Embroidery
