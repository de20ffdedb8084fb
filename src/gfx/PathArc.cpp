#include "gfx/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {
namespace {

// Keeps quarter-turn results exact (cos 90 degrees is 6e-17 in doubles).
double snap(double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; }

} // namespace

Path& Path::arcTo(float rxIn, float ryIn, float xAxisRotateDegrees, bool largeArc, bool sweep, float x, float y) {
    injectMoveToIfNeeded();
    const Point from = m_points.back();
    if (from == Point{x, y}) return *this;
    if (rxIn == 0 || ryIn == 0) return lineTo(x, y);

    // Endpoint to centre parameterisation, in double for stable angles.
    double rx = std::fabs(static_cast<double>(rxIn)), ry = std::fabs(static_cast<double>(ryIn));
    const double phi = static_cast<double>(xAxisRotateDegrees) * std::numbers::pi / 180.0;
    const double cosPhi = snap(std::cos(phi)), sinPhi = snap(std::sin(phi));
    const double dx2 = (static_cast<double>(from.x) - x) / 2, dy2 = (static_cast<double>(from.y) - y) / 2;
    const double x1p = cosPhi * dx2 + sinPhi * dy2;
    const double y1p = -sinPhi * dx2 + cosPhi * dy2;
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double den = rx2 * y1p * y1p + ry2 * x1p * x1p;
    double coef = den > 0 ? std::sqrt(std::max(0.0, (rx2 * ry2 - den) / den)) : 0.0;
    if (largeArc == sweep) coef = -coef;
    const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (static_cast<double>(from.x) + x) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (static_cast<double>(from.y) + y) / 2;
    const double theta1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
    const double theta2 = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx);
    double delta = theta2 - theta1;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (!std::isfinite(delta) || std::fabs(delta) < std::numbers::pi * 1e-6) return lineTo(x, y);

    // Each conic spans at most a quarter turn; an exact quarter stays one conic.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-6)));
    const double step = delta / n;
    const double half = std::cos(step / 2);
    const auto weight = static_cast<float>(half);
    auto map = [&](double u, double v) {
        const double ex = rx * u, ey = ry * v;
        return Point{static_cast<float>(cosPhi * ex - sinPhi * ey + cx), static_cast<float>(sinPhi * ex + cosPhi * ey + cy)};
    };
    Point pieces[8]; // control and end point of each conic, n <= 4
    for (int i = 0; i < n; ++i) {
        const double a0 = theta1 + step * i, a1 = a0 + step, mid = (a0 + a1) / 2;
        pieces[2 * i] = map(snap(std::cos(mid)) / half, snap(std::sin(mid)) / half);
        pieces[2 * i + 1] = i + 1 == n ? Point{x, y} : map(snap(std::cos(a1)), snap(std::sin(a1)));
    }
    // A circle wider than the float range cannot be drawn; its chord stands in.
    if (!std::all_of(pieces, pieces + 2 * n, [](Point p) { return p.isFinite(); }))
        return lineTo(x, y);
    for (int i = 0; i < n; ++i) conicTo(pieces[2 * i], pieces[2 * i + 1], weight);
    return *this;
}

} // namespace gfx
