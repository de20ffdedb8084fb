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

// Union and exclusive or must agree with the intersection the same graph
// gives: |A u B| = |A| + |B| - |A n B|, |A ^ B| = |A| + |B| - 2 |A n B|. A graph
// that lost or doubled a piece (contours touching at a vertex) fails this.
bool consistentAreas(double area, double common, double areaA, double areaB, BooleanOp op) {
    const double slack = 1e-6 * (areaA + areaB) + 1e-12;
    const double expected = areaA + areaB - (op == BooleanOp::Union ? 1 : 2) * common;
    const double low = op == BooleanOp::Union ? std::max(areaA, areaB) : std::abs(areaA - areaB);
    return common >= -slack && common <= std::min(areaA, areaB) + slack && std::abs(area - expected) <= slack &&
           area >= low - slack;
}

enum class Contact { None, Crossing, Degenerate };

// How the two regions' outlines meet. lib2geom's graph is only trusted with
// clean crossings: meeting at a vertex, tangentially or along an edge is
// degenerate, and it then loses or keeps pieces wrongly.
Contact contactBetween(const Geom::PathVector& a, const Geom::PathVector& b) {
    constexpr double kEndTime = 1e-6;
    constexpr double kTangentSine = 1e-6;
    const std::vector<Geom::PVIntersection> crossings = a.intersect(b);
    if (crossings.empty()) return Contact::None;
    // Contours of one operand touching at a vertex mislead the graph as well.
    for (const Geom::PathVector* operand : {&a, &b}) {
        const Crossings own = findCrossings(*operand);
        if (own.betweenContours || own.withinContour) return Contact::Degenerate;
    }
    for (const Geom::PVIntersection& x : crossings) {
        for (double t : {x.first.t, x.second.t})
            if (t < kEndTime || t > 1 - kEndTime) return Contact::Degenerate;
        const Geom::Point da = a.curveAt(x.first).unitTangentAt(x.first.t);
        const Geom::Point db = b.curveAt(x.second).unitTangentAt(x.second.t);
        if (std::abs(Geom::cross(da, db)) <= kTangentSine) return Contact::Degenerate;
    }
    return Contact::Crossing;
}

} // namespace

std::optional<Geom::PathVector> geomBoolean(const Geom::PathVector& a, const Geom::PathVector& b, BooleanOp op) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    try {
        switch (contactBetween(a, b)) {
        case Contact::Degenerate: return std::nullopt;
        case Contact::None: {
            // Nested or apart: the fill of both contour sets together says it all.
            Geom::PathVector both = a;
            for (const Geom::Path& contour : b) both.push_back(contour);
            return orientContours(both, op == BooleanOp::Union ? FillType::Winding : FillType::EvenOdd);
        }
        case Contact::Crossing: break;
        }
        Geom::PathIntersectionGraph graph(a, b);
        if (!graph.valid()) return std::nullopt;
        const Geom::PathVector raw = op == BooleanOp::Union ? graph.getUnion() : graph.getXOR();
        if (!keepsOnlyBeziers(raw)) return std::nullopt;
        Geom::PathVector result = orientContours(raw, FillType::EvenOdd);
        const double common = signedArea(orientContours(graph.getIntersection(), FillType::EvenOdd));
        if (!consistentAreas(signedArea(result), common, signedArea(a), signedArea(b), op)) return std::nullopt;
        return result;
    } catch (...) {
        // lib2geom reports geometry it cannot handle by throwing; the caller falls back.
        return std::nullopt;
    }
}

} // namespace gfx::pathops
