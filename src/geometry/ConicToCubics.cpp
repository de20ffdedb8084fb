#include "geometry/ConicToCubics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace geometry {

namespace {

constexpr int kMaxSplitDepth = 8;

struct Conic {
    gfx::Point p0, p1, p2;
    double w;

    gfx::Point evaluate(double t) const {
        const double a = (1 - t) * (1 - t), b = 2 * w * t * (1 - t), c = t * t;
        const double d = a + b + c;
        return {float((a * p0.x + b * p1.x + c * p2.x) / d), float((a * p0.y + b * p1.y + c * p2.y) / d)};
    }

    // Exact halving: both halves are conics with weight sqrt((1 + w) / 2).
    std::pair<Conic, Conic> split() const {
        const double s = 1 / (1 + w);
        const gfx::Point left1{float((p0.x + w * p1.x) * s), float((p0.y + w * p1.y) * s)};
        const gfx::Point right1{float((p2.x + w * p1.x) * s), float((p2.y + w * p1.y) * s)};
        const gfx::Point mid{float((p0.x + 2 * w * p1.x + p2.x) * 0.5 * s), float((p0.y + 2 * w * p1.y + p2.y) * 0.5 * s)};
        const double half = std::sqrt((1 + w) / 2);
        return {Conic{p0, left1, mid, half}, Conic{mid, right1, p2, half}};
    }

    Conic mapped(const gfx::Matrix& m) const { return {m.mapPoint(p0), m.mapPoint(p1), m.mapPoint(p2), w}; }

    // Controls at k along both tangents, k = 4w / (3(1 + w)): the usual circular
    // arc approximation, affine-invariant, and exact degree elevation for w = 1.
    CubicPoints toCubic() const {
        const float k = float(4 * w / (3 * (1 + w)));
        return {p0, p0 + k * (p1 - p0), p2 + k * (p1 - p2), p2};
    }
};

gfx::Point cubicAt(const CubicPoints& c, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return {float(a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x),
            float(a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y)};
}

// Whether the distance from x to the conic near parameter t, found by
// golden-section search, is within tolerance. The smaller of the two values
// held never grows from one step to the next, so once it is within tolerance
// the answer is known; that holds while every distance is a number, which
// `bounded` promises (the search is then cut short).
bool withinDistanceOfConic(const Conic& conic, gfx::Point x, double t, float tolerance, bool bounded) {
    double lo = std::max(0.0, t - 0.25), hi = std::min(1.0, t + 0.25);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    auto dist = [&](double s) { return double((conic.evaluate(s) - x).length()); };
    double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
    double fa = dist(a), fb = dist(b);
    for (int i = 0; i < 30; ++i) {
        if (bounded && std::min(fa, fb) <= tolerance) return true;
        if (fa < fb) {
            hi = b, b = a, fb = fa;
            a = hi - ratio * (hi - lo), fa = dist(a);
        } else {
            lo = a, a = b, fa = fb;
            b = lo + ratio * (hi - lo), fb = dist(b);
        }
    }
    return std::min(fa, fb) <= tolerance;
}

// Coordinates this far inside the float range keep every point the search
// looks at, and every distance between them, finite.
bool bounded(const Conic& conic) {
    constexpr float kLimit = 1e37f;
    const auto inside = [](gfx::Point p) { return std::fabs(p.x) < kLimit && std::fabs(p.y) < kLimit; };
    return inside(conic.p0) && inside(conic.p1) && inside(conic.p2) && std::isfinite(conic.w) && conic.w > 0;
}

bool closeEnough(const Conic& conic, const gfx::Matrix& measure, float tolerance) {
    const Conic measured = conic.mapped(measure);
    const CubicPoints cubic = measured.toCubic();
    const bool finite = bounded(measured);
    for (double t : {0.2, 0.5, 0.8}) {
        if (!withinDistanceOfConic(measured, cubicAt(cubic, t), t, tolerance, finite)) return false;
    }
    return true;
}

void appendCubics(const Conic& conic, const gfx::Matrix& measure, float tolerance, int depth,
                  std::vector<CubicPoints>& out) {
    if (depth >= kMaxSplitDepth || closeEnough(conic, measure, tolerance)) {
        out.push_back(conic.toCubic());
        return;
    }
    const auto [left, right] = conic.split();
    appendCubics(left, measure, tolerance, depth + 1, out);
    appendCubics(right, measure, tolerance, depth + 1, out);
}

} // namespace

std::vector<CubicPoints> ConicToCubics(gfx::Point p0, gfx::Point p1, gfx::Point p2, float weight,
                                       const gfx::Matrix& measure, float tolerance) {
    std::vector<CubicPoints> cubics;
    AppendConicToCubics(p0, p1, p2, weight, measure, tolerance, cubics);
    return cubics;
}

void AppendConicToCubics(gfx::Point p0, gfx::Point p1, gfx::Point p2, float weight, const gfx::Matrix& measure,
                         float tolerance, std::vector<CubicPoints>& out) {
    appendCubics(Conic{p0, p1, p2, weight}, measure, tolerance, 0, out);
}

} // namespace geometry
