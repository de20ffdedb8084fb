#include "gfx/Path.h"
#include "gfx/PathCurves.h"

#include <algorithm>

namespace gfx {
namespace {

struct BoundsBuilder {
    Rect r{};
    bool any = false;
    void add(Point p) {
        if (!any) {
            r = {p.x, p.y, p.x, p.y};
            any = true;
            return;
        }
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    std::optional<Rect> result() const { return any ? std::optional<Rect>(r) : std::nullopt; }
};

} // namespace

std::optional<Rect> Path::bounds() const {
    BoundsBuilder b;
    for (Point p : m_points) b.add(p);
    return b.result();
}

std::optional<Rect> Path::computeTightBounds() const {
    BoundsBuilder b;
    Iter iter(*this);
    Point pts[4];
    float t[4];
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;) {
        int n = 0;
        switch (verb) {
        case PathVerb::Move: b.add(pts[0]); break;
        case PathVerb::Line: b.add(pts[1]); break;
        case PathVerb::Quad:
            b.add(pts[2]);
            n = curves::quadExtrema(pts[0].x, pts[1].x, pts[2].x, t);
            n += curves::quadExtrema(pts[0].y, pts[1].y, pts[2].y, t + n);
            for (int i = 0; i < n; ++i) b.add(curves::evalQuad(pts, t[i]));
            break;
        case PathVerb::Conic: {
            const float w = iter.conicWeight();
            b.add(pts[2]);
            n = curves::conicExtrema(pts[0].x, pts[1].x, pts[2].x, w, t);
            n += curves::conicExtrema(pts[0].y, pts[1].y, pts[2].y, w, t + n);
            for (int i = 0; i < n; ++i) b.add(curves::evalConic(pts, w, t[i]));
            break;
        }
        case PathVerb::Cubic:
            b.add(pts[3]);
            n = curves::cubicExtrema(pts[0].x, pts[1].x, pts[2].x, pts[3].x, t);
            n += curves::cubicExtrema(pts[0].y, pts[1].y, pts[2].y, pts[3].y, t + n);
            for (int i = 0; i < n; ++i) b.add(curves::evalCubic(pts, t[i]));
            break;
        default: break;
        }
    }
    return b.result();
}

} // namespace gfx
