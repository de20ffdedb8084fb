#include "controls/progress/ProgressRing.h"

#include "gfx/Path.h"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The arc on the ellipse (centre, radii) from startDegrees sweeping
// sweepDegrees (positive is clockwise, y down), as conics of at most 90
// degrees; a sweep of a full turn or more is the closed ellipse.
gfx::Path OvalArc(gfx::Point centre, float rx, float ry, double startDegrees, double sweepDegrees) {
    gfx::Path path;
    const bool closed = std::abs(sweepDegrees) >= 360;
    if (closed)
        sweepDegrees = 360;
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweepDegrees) / 90 - 1e-9)));
    const double step = sweepDegrees / segments * kPi / 180;
    const auto at = [&](double angle, double scale) {
        return gfx::Point{static_cast<float>(centre.x + rx * scale * std::cos(angle)),
                          static_cast<float>(centre.y + ry * scale * std::sin(angle))};
    };
    double angle = startDegrees * kPi / 180;
    path.moveTo(at(angle, 1));
    for (int i = 0; i < segments; ++i) {
        // The control point sits on the bisector, 1 / cos(half step) out.
        const double half = step / 2;
        path.conicTo(at(angle + half, 1 / std::cos(half)), at(angle + step, 1), static_cast<float>(std::cos(half)));
        angle += step;
    }
    if (closed)
        path.close();
    return path;
}

} // namespace

void DrawProgressRing(gfx::Canvas& canvas, int width, int height, const ProgressRingLook& look) {
    canvas.clear(gfx::kColorTransparent);
    gfx::Paint paint;
    paint.setAntiAlias(true);
    paint.setStrokeCap(gfx::Paint::Cap::Round);

    const float s = look.strokeWidth;
    const float radius = static_cast<float>(std::min(width, height) / 2);
    const gfx::Point centre{static_cast<float>(width / 2), static_cast<float>(height / 2)};

    // No sweep, no arc (round caps would leave a dot).
    const double sweep = look.progress * 360;
    if (sweep != 0 && std::isfinite(sweep)) {
        const float rx = (static_cast<float>(width) - s) / 2, ry = (static_cast<float>(height) - s) / 2;
        if (rx > 0 && ry > 0) {
            paint.setColor(look.progressColor);
            paint.setStyle(gfx::Paint::Style::Stroke);
            paint.setStrokeWidth(s);
            const gfx::Point ovalCentre{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
            canvas.drawPath(OvalArc(ovalCentre, rx, ry, -90, sweep), paint);
        }
    }
    if (radius - s > 0) {
        paint.setColor(look.ringBaseColor);
        paint.setStyle(gfx::Paint::Style::Fill);
        canvas.drawPath(OvalArc(centre, radius - s, radius - s, 0, 360), paint);
    }
    if (radius > 0) {
        paint.setColor(look.ringProgressColor);
        paint.setStyle(gfx::Paint::Style::Stroke);
        paint.setStrokeWidth(s);
        canvas.drawPath(OvalArc(centre, radius, radius, 0, 360), paint);
    }
}

} // namespace controls
