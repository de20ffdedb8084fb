#include "gfx/pathops/ContourSplit.h"

#include <span>

namespace gfx::pathops {
namespace {

// Points each verb adds, in PathVerb order: Move, Line, Quad, Conic, Cubic, Close, Done.
constexpr int kVerbPoints[] = {1, 1, 2, 2, 3, 0, 0};

struct Contour {
    std::span<const PathVerb> verbs;
    std::span<const Point> points;
    std::span<const float> weights;
};

Rect boxOf(std::span<const Point> points) {
    Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Point p : points) r = r.joined(Rect{p.x, p.y, p.x, p.y});
    return r;
}

void append(const Contour& c, Path& out) {
    size_t pi = 0, wi = 0;
    for (PathVerb verb : c.verbs) {
        const Point* p = c.points.data() + pi;
        pi += static_cast<size_t>(kVerbPoints[static_cast<int>(verb)]);
        switch (verb) {
        case PathVerb::Move: out.moveTo(p[0]); break;
        case PathVerb::Line: out.lineTo(p[0]); break;
        case PathVerb::Quad: out.quadTo(p[0], p[1]); break;
        case PathVerb::Conic: out.conicTo(p[0], p[1], c.weights[wi++]); break;
        case PathVerb::Cubic: out.cubicTo(p[0], p[1], p[2]); break;
        case PathVerb::Close: out.close(); break;
        case PathVerb::Done: break;
        }
    }
}

} // namespace

void splitContours(const Path& path, const std::optional<Rect>& box, Path& apart, Path& meeting) {
    const auto& verbs = path.verbs();
    const auto& points = path.points();
    const auto& weights = path.conicWeights();
    size_t v = 0, p = 0, w = 0;
    while (v < verbs.size()) {
        // A contour runs from its move to the next move.
        const size_t v0 = v, p0 = p, w0 = w;
        do {
            p += static_cast<size_t>(kVerbPoints[static_cast<int>(verbs[v])]);
            w += verbs[v] == PathVerb::Conic ? 1 : 0;
            ++v;
        } while (v < verbs.size() && verbs[v] != PathVerb::Move);
        const Contour c{std::span(verbs).subspan(v0, v - v0), std::span(points).subspan(p0, p - p0),
                        std::span(weights).subspan(w0, w - w0)};
        if (c.points.empty()) continue;
        append(c, box && boxOf(c.points).intersects(*box) ? meeting : apart);
    }
}

} // namespace gfx::pathops
