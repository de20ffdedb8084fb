#include "gfx/pathops/GeomBoolean.h"

#include "gfx/pathops/FillRegion.h"

#include <2geom/bezier-curve.h>
#include <2geom/intersection-graph.h>

#include <algorithm>
#include <cmath>

namespace gfx::pathops {
namespace {

bool keepsOnlyBeziers(const Geom::PathVector& paths) {
    for (const Geom::Path& contour : paths) {
        for (size_t i = 0; i < contour.size_closed(); ++i) {
            const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&contour[i]);
            if (!bezier || bezier->order() < 1 || bezier->order() > 3) return false;
            if (!std::isfinite(bezier->finalPoint()[Geom::X]) || !std::isfinite(bezier->finalPoint()[Geom::Y]))
                return false;
        }
    }
    return true;
}

// The union's area lies between the larger operand and their sum; the
// exclusive or's between their difference and their sum.
bool plausibleArea(double area, double areaA, double areaB, BooleanOp op) {
    const double slack = 1e-6 * (areaA + areaB) + 1e-12;
    const double low = op == BooleanOp::Union ? std::max(areaA, areaB) : std::abs(areaA - areaB);
    return area >= low - slack && area <= areaA + areaB + slack;
}

} // namespace

std::optional<Geom::PathVector> geomBoolean(const Geom::PathVector& a, const Geom::PathVector& b, BooleanOp op) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    try {
        Geom::PathIntersectionGraph graph(a, b);
        if (!graph.valid()) return std::nullopt;
        const Geom::PathVector raw = op == BooleanOp::Union ? graph.getUnion() : graph.getXOR();
        if (!keepsOnlyBeziers(raw)) return std::nullopt;
        Geom::PathVector result = orientContours(raw, FillType::EvenOdd);
        if (!plausibleArea(signedArea(result), signedArea(a), signedArea(b), op)) return std::nullopt;
        return result;
    } catch (...) {
        // lib2geom reports geometry it cannot handle by throwing; the caller falls back.
        return std::nullopt;
    }
}

} // namespace gfx::pathops
