#include "controls/colorpicker/PolarPoint.h"

#include "core/InvariantNumber.h"

#include <cmath>

namespace controls::colorpicker {

PolarPoint::PolarPoint(float radius, float angle) : m_radius(radius) { SetAngle(angle); }

void PolarPoint::SetAngle(float angle) {
    m_angle = static_cast<float>(std::atan2(std::sin(double(angle)), std::cos(double(angle))));
}

PolarPoint PolarPoint::ToPolar(gfx::Point p) {
    return PolarPoint(std::sqrt(p.x * p.x + p.y * p.y), static_cast<float>(std::atan2(double(p.y), double(p.x))));
}

gfx::Point PolarPoint::FromPolar(const PolarPoint& polar) {
    return {std::cos(polar.m_angle) * polar.m_radius, std::sin(polar.m_angle) * polar.m_radius};
}

QString PolarPoint::ToString() const {
    return QStringLiteral("R: %1; A: %2")
        .arg(QString::fromStdString(core::formatFloat(m_radius)), QString::fromStdString(core::formatFloat(m_angle)));
}

} // namespace controls::colorpicker
