#include "gfx/pathops/GeomConversion.h"

#include <2geom/bezier-curve.h>

#include <cmath>

namespace gfx::pathops {
namespace {

Geom::Point toGeomPoint(Point p) { return {p.x, p.y}; }

// A conic piece whose weight is this close to 1 (an elliptic arc of at most
// about 45 degrees) is matched by one cubic within a few millionths of its
// radius; large pieces are split further on the size of their bulge.
constexpr double kCubicWeightSpan = 0.076;
constexpr double kMaxBulge = 1.0;
constexpr int kMaxConicDepth = 8;

void appendConicCubics(Geom::Path& path, Geom::Point p0, Geom::Point p1, Geom::Point p2, double w, int depth) {
    const double bulge = std::abs((w - 1) / (4 * (1 + w))) * Geom::L2(p0 - p1 * 2 + p2);
    if (depth >= kMaxConicDepth || (std::abs(w - 1) <= kCubicWeightSpan && bulge <= kMaxBulge)) {
        // The cubic that shares the conic's ends, end tangents and midpoint.
        const double k = 4 * w / (3 * (1 + w));
        path.appendNew<Geom::CubicBezier>(p0 + (p1 - p0) * k, p2 + (p1 - p2) * k, p2);
        return;
    }
    const double scale = 1 / (1 + w);
    const Geom::Point mid = (p0 + p1 * (2 * w) + p2) * (0.5 * scale);
    const double half = std::sqrt((1 + w) * 0.5);
    appendConicCubics(path, p0, (p0 + p1 * w) * scale, mid, half, depth + 1);
    appendConicCubics(path, mid, (p1 * w + p2) * scale, p2, half, depth + 1);
}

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
        if (c == m_current && p == m_current) return;
        appendConicCubics(contour(), toGeomPoint(m_current), toGeomPoint(c), toGeomPoint(p), w, 0);
        m_current = p;
    }
    // Back to the contour's start; the next drawing verb starts there again.
    void close() {
        finish();
        m_current = m_start;
    }
    void finish() {
        if (!m_drawing) return;
        m_contour.close(true);
        m_out.push_back(m_contour);
        m_drawing = false;
    }

private:
    Geom::Path& contour() {
        if (!m_drawing) m_contour = Geom::Path(toGeomPoint(m_current));
        m_drawing = true;
        return m_contour;
    }

    Geom::PathVector& m_out;
    Geom::Path m_contour;
    bool m_drawing = false;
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
