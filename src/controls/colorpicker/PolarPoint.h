#pragma once
// A point as radius and angle (radians). The angle is kept within -pi..pi;
// on screen (y down) angles grow clockwise from the positive x axis.
#include "gfx/Point.h"

#include <QString>

namespace controls::colorpicker {

class PolarPoint {
public:
    PolarPoint() = default;
    PolarPoint(float radius, float angle);

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float Angle() const { return m_angle; }
    // Stored as atan2(sin, cos) of the angle, computed in double.
    void SetAngle(float angle);

    static PolarPoint ToPolar(gfx::Point point);
    static gfx::Point FromPolar(const PolarPoint& polar);

    // "R: {radius}; A: {angle}".
    QString ToString() const;

private:
    float m_radius = 0;
    float m_angle = 0;
};

} // namespace controls::colorpicker
