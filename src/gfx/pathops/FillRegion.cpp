#include "gfx/pathops/FillRegion.h"

#include <2geom/bezier-curve.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gfx::pathops {
namespace {

// Control points of a line, quad or cubic raised to a cubic.
std::array<Geom::Point, 4> cubicPoints(const Geom::Curve& curve) {
    const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve);
    const Geom::Point p0 = curve.initialPoint(), p3 = curve.finalPoint();
    if (bezier && bezier->order() == 3) return {p0, bezier->controlPoint(1), bezier->controlPoint(2), p3};
    if (bezier && bezier->order() == 2) {
        const Geom::Point c = bezier->controlPoint(1);
        return {p0, p0 + (c - p0) * (2.0 / 3.0), p3 + (c - p3) * (2.0 / 3.0), p3};
    }
    return {p0, p0 + (p3 - p0) / 3.0, p3 + (p0 - p3) / 3.0, p3};
}

// Half of the integral of x dy - y dx over a cubic; three-point Gauss-Legendre
// is exact for the degree-five integrand.
double cubicArea(const std::array<Geom::Point, 4>& p) {
    static constexpr double kNodes[3] = {0.5 - 0.3872983346207417, 0.5, 0.5 + 0.3872983346207417};
    static constexpr double kWeights[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double t = kNodes[i], u = 1 - t;
        const Geom::Point pt = p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
        const Geom::Point d = (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
        sum += kWeights[i] * (pt[Geom::X] * d[Geom::Y] - pt[Geom::Y] * d[Geom::X]);
    }
    return sum * 0.5;
}

struct CurveRef {
    size_t contour;
    size_t index;
    Geom::Rect box;
};

bool endsMeet(double tEnd, double tStart) {
    constexpr double kTimeTolerance = 1e-4;
    return tEnd > 1 - kTimeTolerance && tStart < kTimeTolerance;
}

// True when the curves meet anywhere but at the vertex they share as
// neighbours in one contour.
bool curvesMeet(const Geom::PathVector& paths, const CurveRef& a, const CurveRef& b, double nearVertex) {
    const Geom::Path& path = paths[a.contour];
    const Geom::Curve& ca = path[a.index];
    const Geom::Curve& cb = paths[b.contour][b.index];
    const size_t n = path.size_closed();
    const bool sameContour = a.contour == b.contour;
    const bool bFollowsA = sameContour && (a.index + 1) % n == b.index;
    const bool aFollowsB = sameContour && (b.index + 1) % n == a.index;
    for (const Geom::CurveIntersection& x : ca.intersect(cb)) {
        const Geom::Point p = x.point();
        if (bFollowsA && (endsMeet(x.first, x.second) || Geom::distance(p, ca.finalPoint()) <= nearVertex)) continue;
        if (aFollowsB && (endsMeet(x.second, x.first) || Geom::distance(p, ca.initialPoint()) <= nearVertex)) continue;
        return true;
    }
    return false;
}

// Whether a cubic crosses itself: B(s) = B(t) for s != t in [0, 1]. With
// B(t) = a t^3 + b t^2 + c t + d, dividing B(s) - B(t) by s - t leaves
// a (u^2 - v) + b u + c = 0 in u = s + t and v = s t, linear in u^2 - v and u.
// (lib2geom's own self-intersection reports loops on plain arcs.)
bool loopsOnItself(const Geom::Curve& curve) {
    const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve);
    if (!bezier || bezier->order() != 3) return false;
    const Geom::Point p0 = bezier->controlPoint(0), p1 = bezier->controlPoint(1);
    const Geom::Point p2 = bezier->controlPoint(2), p3 = bezier->controlPoint(3);
    const Geom::Point a = -p0 + p1 * 3 - p2 * 3 + p3;
    const Geom::Point b = p0 * 3 - p1 * 6 + p2 * 3;
    const Geom::Point c = (p1 - p0) * 3;
    const double det = Geom::cross(a, b);
    if (std::abs(det) <= 1e-12 * Geom::L2(a) * Geom::L2(b) || det == 0) return false;
    const double w = (-c[Geom::X] * b[Geom::Y] + c[Geom::Y] * b[Geom::X]) / det; // u^2 - v
    const double u = (-a[Geom::X] * c[Geom::Y] + a[Geom::Y] * c[Geom::X]) / det;
    const double v = u * u - w;
    const double disc = u * u - 4 * v;
    if (!(disc > 0)) return false;
    const double root = std::sqrt(disc);
    const double s0 = (u - root) / 2, s1 = (u + root) / 2;
    return s0 >= 0 && s1 <= 1 && !(s0 == 0 && s1 == 1);
}

bool fills(int winding, FillType rule) { return rule == FillType::EvenOdd ? (winding & 1) != 0 : winding != 0; }

// A point on the contour away from its vertices, where other contours that
// merely touch it at a vertex do not pass.
Geom::Point samplePoint(const Geom::Path& contour) {
    size_t best = 0;
    double bestLength = -1;
    for (size_t i = 0; i < contour.size_closed(); ++i) {
        const double length = Geom::distance(contour[i].initialPoint(), contour[i].finalPoint());
        if (length > bestLength) {
            best = i;
            bestLength = length;
        }
    }
    return contour[best].pointAt(0.5);
}

} // namespace

double signedArea(const Geom::Path& contour) {
    double area = 0;
    for (size_t i = 0; i < contour.size_closed(); ++i) area += cubicArea(cubicPoints(contour[i]));
    return area;
}

double signedArea(const Geom::PathVector& paths) {
    double area = 0;
    for (const Geom::Path& contour : paths) area += signedArea(contour);
    return area;
}

Crossings findCrossings(const Geom::PathVector& paths) {
    Crossings found;
    const Geom::OptRect all = paths.boundsFast();
    if (!all) return found;
    const double nearVertex = 1e-7 * std::max({all->width(), all->height(), 1e-30});

    std::vector<CurveRef> refs;
    for (size_t c = 0; c < paths.size(); ++c) {
        for (size_t i = 0; i < paths[c].size_closed(); ++i) {
            refs.push_back({c, i, paths[c][i].boundsFast()});
            if (!found.withinContour && loopsOnItself(paths[c][i])) found.withinContour = true;
        }
    }
    std::sort(refs.begin(), refs.end(), [](const CurveRef& a, const CurveRef& b) { return a.box.left() < b.box.left(); });
    for (size_t i = 0; i < refs.size(); ++i) {
        for (size_t j = i + 1; j < refs.size() && refs[j].box.left() <= refs[i].box.right(); ++j) {
            const bool same = refs[i].contour == refs[j].contour;
            if (same ? found.withinContour : found.betweenContours) continue;
            if (!refs[i].box.intersects(refs[j].box)) continue;
            if (!curvesMeet(paths, refs[i], refs[j], nearVertex)) continue;
            (same ? found.withinContour : found.betweenContours) = true;
            if (found.withinContour && found.betweenContours) return found;
        }
    }
    return found;
}

Geom::PathVector orientContours(const Geom::PathVector& paths, FillType rule) {
    std::vector<double> areas(paths.size());
    std::vector<Geom::OptRect> boxes(paths.size());
    const Geom::OptRect all = paths.boundsFast();
    // Contours that only go back and forth come out with a rounding-sized area.
    const double negligible = all ? 1e-12 * (all->width() * all->width() + all->height() * all->height()) : 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        areas[i] = signedArea(paths[i]);
        if (std::abs(areas[i]) <= negligible) areas[i] = 0;
        boxes[i] = paths[i].boundsFast();
    }
    Geom::PathVector out;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (areas[i] == 0) continue;
        const Geom::Point q = samplePoint(paths[i]);
        int around = 0; // winding of the other contours at q
        for (size_t j = 0; j < paths.size(); ++j)
            if (j != i && areas[j] != 0 && boxes[j] && boxes[j]->contains(q)) around += paths[j].winding(q);
        const bool inside = fills(around + (areas[i] > 0 ? 1 : -1), rule);
        if (inside == fills(around, rule)) continue;
        if ((areas[i] > 0) == inside) out.push_back(paths[i]);
        else out.push_back(paths[i].reversed());
    }
    return out;
}

} // namespace gfx::pathops
