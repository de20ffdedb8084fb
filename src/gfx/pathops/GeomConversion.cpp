#include "gfx/pathops/GeomConversion.h"

#include "gfx/PathCurves.h"

#include <2geom/bezier-curve.h>

#include <cmath>
#include <vector>

namespace gfx::pathops {
namespace {

// Conics become quads this close to the true curve, well inside the flattening
// tolerance of the polygon fallback.
constexpr float kConicTolerance = 1e-3f;

Geom::Point toGeomPoint(Point p) { return {p.x, p.y}; }

class ContourBuilder {
public:
    explicit ContourBuilder(Geom::PathVector& out) : m_out(out) {}

    void moveTo(Point p) {
        finish();
        m_start = m_current = p;
    }
    void lineTo(Point p) {
        if (p == m_current) return;
        contour().appendNew<Geom::LineSegment>(toGeomPoint(p));
        m_current = p;
    }
    void quadTo(Point c, Point p) {
        if (c == m_current && p == m_current) return;
        contour().appendNew<Geom::QuadraticBezier>(toGeomPoint(c), toGeomPoint(p));
        m_current = p;
    }
    void cubicTo(Point c1, Point c2, Point p) {
        if (c1 == m_current && c2 == m_current && p == m_current) return;
        contour().appendNew<Geom::CubicBezier>(toGeomPoint(c1), toGeomPoint(c2), toGeomPoint(p));
        m_current = p;
    }
    void conicTo(Point c, Point p, float w) {
        if (!(w > 0)) return lineTo(p); // a conic of no weight is its chord
        const Point pts[3] = {m_current, c, p};
        std::vector<Point> quads;
        curves::appendConicQuads(pts, w, curves::conicQuadCountPow2(pts, w, kConicTolerance), quads);
        for (size_t i = 0; i + 1 < quads.size(); i += 2) quadTo(quads[i], quads[i + 1]);
    }
    // Back to the contour's start; the next drawing verb starts there again.
    void close() {
        finish();
        m_current = m_start;
    }
    void finish() {
        if (!m_contour) return;
        m_contour->close(true);
        m_out.push_back(std::move(*m_contour));
        m_contour.reset();
    }

private:
    Geom::Path& contour() {
        if (!m_contour) m_contour.emplace(toGeomPoint(m_current));
        return *m_contour;
    }

    Geom::PathVector& m_out;
    std::optional<Geom::Path> m_contour;
    Point m_start{};
    Point m_current{};
};

bool isFinite(const Path& path) {
    for (const Point& p : path.points())
        if (!p.isFinite()) return false;
    for (float w : path.conicWeights())
        if (!std::isfinite(w)) return false;
    return true;
}

std::optional<Point> toFloatPoint(Geom::Point p) {
    const Point q{static_cast<float>(p[Geom::X]), static_cast<float>(p[Geom::Y])};
    if (!q.isFinite()) return std::nullopt;
    return q;
}

} // namespace

std::optional<Geom::PathVector> toGeom(const Path& path) {
    if (!isFinite(path)) return std::nullopt;
    Geom::PathVector out;
    ContourBuilder builder(out);
    const auto& pts = path.points();
    size_t pi = 0;
    size_t wi = 0;
    for (PathVerb verb : path.verbs()) {
        switch (verb) {
        case PathVerb::Move: builder.moveTo(pts[pi]); pi += 1; break;
        case PathVerb::Line: builder.lineTo(pts[pi]); pi += 1; break;
        case PathVerb::Quad: builder.quadTo(pts[pi], pts[pi + 1]); pi += 2; break;
        case PathVerb::Conic: builder.conicTo(pts[pi], pts[pi + 1], path.conicWeights()[wi++]); pi += 2; break;
        case PathVerb::Cubic: builder.cubicTo(pts[pi], pts[pi + 1], pts[pi + 2]); pi += 3; break;
        case PathVerb::Close: builder.close(); break;
        case PathVerb::Done: break;
        }
    }
    builder.finish();
    return out;
}

std::optional<Path> fromGeom(const Geom::PathVector& paths, FillType fillType) {
    Path out;
    out.setFillType(fillType);
    for (const Geom::Path& contour : paths) {
        const auto start = toFloatPoint(contour.initialPoint());
        if (!start) return std::nullopt;
        Point current = *start;
        bool open = false;
        const size_t count = contour.size_closed();
        for (size_t i = 0; i < count; ++i) {
            const auto* curve = dynamic_cast<const Geom::BezierCurve*>(&contour[i]);
            if (!curve || curve->order() < 1 || curve->order() > 3) return std::nullopt;
            Point p[4];
            for (unsigned k = 1; k <= curve->order(); ++k) {
                const auto q = toFloatPoint(curve->controlPoint(k));
                if (!q) return std::nullopt;
                p[k] = *q;
            }
            const Point end = p[curve->order()];
            // The close verb draws the last line home.
            if (curve->order() == 1 && (end == current || (i + 1 == count && end == *start))) continue;
            if (!open) out.moveTo(*start);
            open = true;
            if (curve->order() == 1) out.lineTo(end);
            else if (curve->order() == 2) out.quadTo(p[1], end);
            else out.cubicTo(p[1], p[2], end);
            current = end;
        }
        if (open) out.close();
    }
    return out;
}

} // namespace gfx::pathops
