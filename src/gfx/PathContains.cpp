#include "gfx/Path.h"
#include "gfx/PathCurves.h"

#include <algorithm>
#include <cmath>

namespace gfx {
namespace {

// Signed crossings of the ray from (px, py) towards +x.
class WindingCounter {
public:
    WindingCounter(float px, float py) : m_px(px), m_py(py) {}

    void line(Point a, Point b) {
        const float side = (b.x - a.x) * (m_py - a.y) - (m_px - a.x) * (b.y - a.y);
        if (a.y <= m_py) {
            if (b.y > m_py && side > 0) ++m_winding;
        } else if (b.y <= m_py && side < 0) {
            --m_winding;
        }
    }

    void segment(PathVerb verb, const Point pts[4], float weight) {
        const int count = verb == PathVerb::Cubic ? 4 : verb == PathVerb::Line ? 2 : 3;
        float top = pts[0].y, bottom = pts[0].y, left = pts[0].x, right = pts[0].x;
        for (int i = 1; i < count; ++i) {
            top = std::min(top, pts[i].y);
            bottom = std::max(bottom, pts[i].y);
            left = std::min(left, pts[i].x);
            right = std::max(right, pts[i].x);
        }
        const Point end = pts[count - 1];
        // A curve wholly off the ray's row or wholly left of the point crosses nothing;
        // wholly right of it, it crosses the row as often as its chord does.
        if (verb == PathVerb::Line || m_py < top || m_py > bottom || right < m_px || left > m_px) {
            if (right >= m_px) line(pts[0], end);
            return;
        }
        const float tol = std::max(1e-5f, std::max(right - left, bottom - top) * 1e-4f);
        m_flat.clear();
        curves::appendFlatSegment(verb, pts, weight, tol, m_flat);
        Point from = pts[0];
        for (Point to : m_flat) {
            line(from, to);
            from = to;
        }
    }

    int winding() const { return m_winding; }

private:
    float m_px, m_py;
    int m_winding = 0;
    std::vector<Point> m_flat;
};

} // namespace

bool Path::contains(float x, float y) const {
    const auto box = bounds();
    if (!box || !box->contains(Point{x, y})) return false;
    WindingCounter counter(x, y);
    Iter iter(*this, true); // filling closes every contour
    Point pts[4];
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;)
        if (verb != PathVerb::Move && verb != PathVerb::Close) counter.segment(verb, pts, iter.conicWeight());
    return m_fillType == FillType::EvenOdd ? (counter.winding() & 1) != 0 : counter.winding() != 0;
}

std::vector<Path::Polyline> Path::toPolylines(float tolerance) const {
    std::vector<Polyline> out;
    Iter iter(*this);
    Point pts[4];
    auto finish = [&] {
        if (!out.empty() && out.back().points.size() < 2) out.pop_back();
    };
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;) {
        if (verb == PathVerb::Move) {
            finish();
            out.push_back({{pts[0]}, false});
        } else if (verb == PathVerb::Close) {
            out.back().closed = true;
        } else {
            curves::appendFlatSegment(verb, pts, iter.conicWeight(), tolerance, out.back().points);
        }
    }
    finish();
    return out;
}

} // namespace gfx
