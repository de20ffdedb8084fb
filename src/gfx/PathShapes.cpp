#include "gfx/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

namespace {

// One conic of at most 90 degrees on the oval, from angle a0 to a1 (radians).
void arcConic(Path& path, const Rect& oval, double a0, double a1) {
    const double half = (a1 - a0) / 2, mid = a0 + half;
    const double w = std::cos(half);
    const double rx = oval.width() / 2.0, ry = oval.height() / 2.0;
    const double cx = oval.left + rx, cy = oval.top + ry;
    const auto at = [&](double angle, double scale) {
        return Point{static_cast<float>(cx + rx * std::cos(angle) * scale),
                     static_cast<float>(cy + ry * std::sin(angle) * scale)};
    };
    path.conicTo(at(mid, 1 / w), at(a1, 1), static_cast<float>(w));
}

void arcSegments(Path& path, const Rect& oval, double start, double sweep) {
    const int count = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / count;
    for (int i = 0; i < count; ++i) arcConic(path, oval, start + step * i, start + step * (i + 1));
}

} // namespace

Path& Path::addCircle(float cx, float cy, float radius) {
    if (!std::isfinite(radius) || radius < 0) return *this;
    return addOval(Rect::fromLTRB(cx - radius, cy - radius, cx + radius, cy + radius));
}

Path& Path::addOval(const Rect& oval) {
    if (oval.isEmpty()) return *this;
    moveTo(oval.right, oval.centerY());
    arcSegments(*this, oval, 0, 2 * std::numbers::pi);
    return close();
}

Path& Path::addRoundRect(const Rect& r, float radius) {
    const float k = std::max(0.0f, std::min({radius, r.width() / 2, r.height() / 2}));
    constexpr float w = 0.70710678f; // a quarter circle as one conic
    moveTo(r.left + k, r.top).lineTo(r.right - k, r.top).conicTo(r.right, r.top, r.right, r.top + k, w);
    lineTo(r.right, r.bottom - k).conicTo(r.right, r.bottom, r.right - k, r.bottom, w);
    lineTo(r.left + k, r.bottom).conicTo(r.left, r.bottom, r.left, r.bottom - k, w);
    lineTo(r.left, r.top + k).conicTo(r.left, r.top, r.left + k, r.top, w);
    return close();
}

Path& Path::addArc(const Rect& oval, float startDegrees, float sweepDegrees) {
    if (oval.isEmpty() || !std::isfinite(startDegrees) || !std::isfinite(sweepDegrees) || sweepDegrees == 0)
        return *this;
    if (std::abs(sweepDegrees) >= 360) return addOval(oval);
    const double start = startDegrees * std::numbers::pi / 180, sweep = sweepDegrees * std::numbers::pi / 180;
    moveTo(static_cast<float>(oval.centerX() + oval.width() / 2.0 * std::cos(start)),
           static_cast<float>(oval.centerY() + oval.height() / 2.0 * std::sin(start)));
    arcSegments(*this, oval, start, sweep);
    return *this;
}

} // namespace gfx
