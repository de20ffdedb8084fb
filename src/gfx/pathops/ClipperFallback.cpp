#include "gfx/pathops/ClipperFallback.h"

#include "gfx/pathops/FillRegion.h"

#include <2geom/bezier-curve.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx::pathops {
namespace {

constexpr double kMaxTolerance = 0.01;
constexpr int kMaxSteps = 4096;
// Integer coordinates stay well inside Clipper's range and double precision.
constexpr double kMaxScaled = 1e15;

struct Grid {
    double tolerance;
    double scale;
};

Grid gridFor(const Geom::PathVector& a, const Geom::PathVector& b) {
    Geom::OptRect box = a.boundsFast();
    box.unionWith(b.boundsFast());
    if (!box) return {kMaxTolerance, 1 / kMaxTolerance};
    const double extent = std::max(box->width(), box->height());
    const double maxAbs = std::max({std::abs(box->left()), std::abs(box->right()), std::abs(box->top()),
                                    std::abs(box->bottom()), 1e-30});
    // A small shape gets a tolerance in proportion, so it keeps its form.
    const double tolerance = std::clamp(extent * 1e-4, 1e-9, kMaxTolerance);
    const double scale = std::min(100 / tolerance, kMaxScaled / maxAbs);
    return {tolerance, scale};
}

int stepsFor(const Geom::BezierCurve& curve, double tolerance) {
    // Chords of n equal steps stay within M / (8 n^2) of a curve whose second
    // derivative is bounded by M.
    double m = 0;
    const unsigned order = curve.order();
    for (unsigned i = 0; i + 2 <= order; ++i) {
        const Geom::Point d = curve.controlPoint(i) - curve.controlPoint(i + 1) * 2 + curve.controlPoint(i + 2);
        m = std::max(m, order * (order - 1) * Geom::L2(d));
    }
    const double steps = std::ceil(std::sqrt(m / (8 * tolerance)));
    // Clamped before converting: a count beyond the int range does not convert.
    return std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxSteps))) : 1;
}

ClipperLib::Paths flatten(const Geom::PathVector& paths, const Grid& grid) {
    auto toInt = [&](Geom::Point p) {
        return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p[Geom::X] * grid.scale)),
                                    static_cast<ClipperLib::cInt>(std::llround(p[Geom::Y] * grid.scale)));
    };
    ClipperLib::Paths out;
    for (const Geom::Path& contour : paths) {
        ClipperLib::Path poly;
        poly.push_back(toInt(contour.initialPoint()));
        for (size_t i = 0; i < contour.size_closed(); ++i) {
            const Geom::Curve& curve = contour[i];
            const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve);
            const int steps = bezier ? stepsFor(*bezier, grid.tolerance) : 1;
            for (int s = 1; s < steps; ++s) poly.push_back(toInt(curve.pointAt(static_cast<double>(s) / steps)));
            poly.push_back(toInt(curve.finalPoint()));
        }
        out.push_back(std::move(poly));
    }
    return out;
}

ClipperLib::PolyFillType clipperFill(FillType rule) {
    return rule == FillType::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

void collect(const ClipperLib::PolyNode& node, double scale, Geom::PathVector& out) {
    for (const ClipperLib::PolyNode* child : node.Childs) {
        const ClipperLib::Path& poly = child->Contour;
        if (poly.size() >= 3) {
            auto toGeom = [&](const ClipperLib::IntPoint& p) {
                return Geom::Point(static_cast<double>(p.X) / scale, static_cast<double>(p.Y) / scale);
            };
            Geom::Path contour(toGeom(poly.front()));
            for (size_t i = 1; i < poly.size(); ++i) contour.appendNew<Geom::LineSegment>(toGeom(poly[i]));
            contour.close(true);
            const bool positive = signedArea(contour) > 0;
            out.push_back(positive == !child->IsHole() ? contour : contour.reversed());
        }
        collect(*child, scale, out);
    }
}

// Contours of a polygon path on the grid, as toGeom reads them: a move or a
// drawing verb after a close starts a contour; closing is implied.
void appendPolygon(const Path& path, double scale, ClipperLib::Paths& out) {
    auto toInt = [scale](Point p) {
        return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(double(p.x) * scale)),
                                    static_cast<ClipperLib::cInt>(std::llround(double(p.y) * scale)));
    };
    const auto& pts = path.points();
    Point start{}, current{};
    bool drawing = false;
    std::size_t pi = 0;
    for (const PathVerb verb : path.verbs()) {
        switch (verb) {
        case PathVerb::Move:
            drawing = false;
            start = current = pts[pi++];
            break;
        case PathVerb::Line:
            if (!drawing) {
                out.emplace_back().push_back(toInt(current));
                drawing = true;
            }
            current = pts[pi++];
            out.back().push_back(toInt(current));
            break;
        case PathVerb::Close:
            drawing = false;
            current = start;
            break;
        default: break;
        }
    }
}

// True for a contour that turns one way only and once round: no crossing,
// no back-tracking spike. Repeated points are passed over.
bool isConvex(const ClipperLib::Path& poly) {
    using ClipperLib::cInt;
    std::vector<ClipperLib::IntPoint> pts;
    for (const ClipperLib::IntPoint& p : poly)
        if (pts.empty() || !(p == pts.back())) pts.push_back(p);
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    const std::size_t n = pts.size();
    if (n < 3) return false;
    int turn = 0, xFlips = 0, yFlips = 0;
    cInt lastDx = 0, lastDy = 0;   // the edge before
    int xSign = 0, ySign = 0;      // the last edges' signs that were not 0
    auto sign = [](cInt v) { return (v > 0) - (v < 0); };
    for (std::size_t i = 0; i <= n; ++i) {
        const ClipperLib::IntPoint& a = pts[i % n];
        const ClipperLib::IntPoint& b = pts[(i + 1) % n];
        const cInt dx = b.X - a.X, dy = b.Y - a.Y;
        if (i > 0) {
            // Coordinates below 2^30 keep both products and their difference in range.
            const int cross = sign(lastDx * dy - lastDy * dx);
            if (cross == 0 && lastDx * dx + lastDy * dy < 0) return false; // a spike
            if (cross != 0) {
                if (turn != 0 && cross != turn) return false;
                turn = cross;
            }
        }
        if (i < n) {
            // Once round: each coordinate changes direction at most twice.
            if (sign(dx) != 0) {
                if (xSign != 0 && sign(dx) != xSign) ++xFlips;
                xSign = sign(dx);
            }
            if (sign(dy) != 0) {
                if (ySign != 0 && sign(dy) != ySign) ++yFlips;
                ySign = sign(dy);
            }
        }
        lastDx = dx, lastDy = dy;
    }
    return turn != 0 && xFlips <= 2 && yFlips <= 2;
}

// Contours that are each convex and whose boxes lie strictly apart fill their
// insides under either rule: outward-wound as they are, they are already
// resolved, and a sweep of them alone would change nothing.
bool resolvedAlready(const ClipperLib::Paths& contours, ClipperLib::Paths& out) {
    struct Box {
        ClipperLib::cInt left, top, right, bottom;
    };
    std::vector<Box> boxes;
    boxes.reserve(contours.size());
    for (const ClipperLib::Path& poly : contours) {
        if (!isConvex(poly)) return false;
        Box box{poly[0].X, poly[0].Y, poly[0].X, poly[0].Y};
        for (const ClipperLib::IntPoint& p : poly)
            box = {std::min(box.left, p.X), std::min(box.top, p.Y), std::max(box.right, p.X), std::max(box.bottom, p.Y)};
        boxes.push_back(box);
    }
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Box& a = boxes[order[i]];
        for (std::size_t j = i + 1; j < order.size() && boxes[order[j]].left <= a.right; ++j) {
            const Box& b = boxes[order[j]];
            if (b.top <= a.bottom && a.top <= b.bottom) return false;
        }
    }
    out.clear();
    for (const ClipperLib::Path& poly : contours) {
        out.push_back(poly);
        if (!ClipperLib::Orientation(out.back())) ClipperLib::ReversePath(out.back());
    }
    return true;
}

} // namespace

bool isPolygon(const Path& path) {
    for (const PathVerb verb : path.verbs())
        if (verb != PathVerb::Move && verb != PathVerb::Line && verb != PathVerb::Close && verb != PathVerb::Done)
            return false;
    return true;
}

std::optional<Geom::PathVector> clipperUnionOfPolygons(std::span<const Path* const> polygons) {
    double maxAbs = 0;
    for (const Path* path : polygons) {
        for (const Point& p : path->points()) {
            if (!p.isFinite()) return std::nullopt;
            maxAbs = std::max({maxAbs, double(std::abs(p.x)), double(std::abs(p.y))});
        }
    }
    // A power of two keeps coordinates of few binary digits exact, and
    // coordinates below 2^30 keep Clipper on its fast 64-bit arithmetic.
    const double scale = std::exp2(std::floor(std::log2(1e9 / std::max(maxAbs, 1e-30))));
    try {
        ClipperLib::Clipper all;
        all.StrictlySimple(true);
        ClipperLib::Paths contours, resolved;
        bool any = false;
        for (const Path* path : polygons) {
            contours.clear();
            appendPolygon(*path, scale, contours);
            if (contours.empty()) continue;
            if (!resolvedAlready(contours, resolved)) {
                ClipperLib::Clipper alone;
                alone.AddPaths(contours, ClipperLib::ptSubject, true);
                if (!alone.Execute(ClipperLib::ctUnion, resolved, clipperFill(path->fillType()),
                                   clipperFill(path->fillType())))
                    return std::nullopt;
            }
            any = all.AddPaths(resolved, ClipperLib::ptSubject, true) || any;
        }
        // Clipper refuses to sweep nothing.
        if (!any) return Geom::PathVector();
        ClipperLib::PolyTree tree;
        if (!all.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return std::nullopt;
        Geom::PathVector out;
        collect(tree, scale, out);
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Geom::PathVector> clipperUnion(const Geom::PathVector& a, FillType ruleA, const Geom::PathVector& b,
                                             FillType ruleB) {
    try {
        const Grid grid = gridFor(a, b);
        ClipperLib::Clipper clipper;
        clipper.StrictlySimple(true);
        clipper.AddPaths(flatten(a, grid), ClipperLib::ptSubject, true);
        clipper.AddPaths(flatten(b, grid), ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        if (!clipper.Execute(ClipperLib::ctUnion, tree, clipperFill(ruleA), clipperFill(ruleB))) return std::nullopt;
        Geom::PathVector out;
        collect(tree, grid.scale, out);
        return out;
    } catch (...) {
        // Clipper throws for coordinates outside its range.
        return std::nullopt;
    }
}

} // namespace gfx::pathops
