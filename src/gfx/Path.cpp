#include "gfx/Path.h"
#include "gfx/PathCurves.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Path& Path::moveTo(float x, float y) {
    m_lastMoveIndex = static_cast<int>(m_points.size());
    m_verbs.push_back(PathVerb::Move);
    m_points.push_back({x, y});
    return *this;
}

// A drawing verb after close() (or on an empty path) starts a new contour at
// the previous contour's start, or at the origin when there was none.
void Path::injectMoveToIfNeeded() {
    if (m_lastMoveIndex >= 0) return;
    const Point start = m_points.empty() ? Point{} : m_points[static_cast<size_t>(~m_lastMoveIndex)];
    moveTo(start);
}

Path& Path::lineTo(float x, float y) {
    injectMoveToIfNeeded();
    m_verbs.push_back(PathVerb::Line);
    m_points.push_back({x, y});
    return *this;
}

Path& Path::quadTo(float x1, float y1, float x2, float y2) {
    injectMoveToIfNeeded();
    m_verbs.push_back(PathVerb::Quad);
    m_points.push_back({x1, y1});
    m_points.push_back({x2, y2});
    return *this;
}

Path& Path::conicTo(float x1, float y1, float x2, float y2, float weight) {
    injectMoveToIfNeeded();
    m_verbs.push_back(PathVerb::Conic);
    m_points.push_back({x1, y1});
    m_points.push_back({x2, y2});
    m_conicWeights.push_back(weight);
    return *this;
}

Path& Path::cubicTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    injectMoveToIfNeeded();
    m_verbs.push_back(PathVerb::Cubic);
    m_points.push_back({x1, y1});
    m_points.push_back({x2, y2});
    m_points.push_back({x3, y3});
    return *this;
}

Path& Path::close() {
    if (!m_verbs.empty() && m_verbs.back() != PathVerb::Close) m_verbs.push_back(PathVerb::Close);
    if (m_lastMoveIndex >= 0) m_lastMoveIndex = ~m_lastMoveIndex;
    return *this;
}

void Path::reset() {
    m_verbs.clear();
    m_points.clear();
    m_conicWeights.clear();
    m_lastMoveIndex = ~0;
}

std::optional<Point> Path::lastPoint() const {
    if (m_points.empty()) return std::nullopt;
    return m_points.back();
}

void Path::transform(const Matrix& matrix) { matrix.mapPoints(m_points); }

Path Path::transformed(const Matrix& matrix) const {
    Path copy = *this;
    copy.transform(matrix);
    return copy;
}

void Path::addPath(const Path& src, const Matrix& matrix) {
    if (src.m_verbs.empty()) return;
    const int base = static_cast<int>(m_points.size());
    m_verbs.insert(m_verbs.end(), src.m_verbs.begin(), src.m_verbs.end());
    m_points.insert(m_points.end(), src.m_points.begin(), src.m_points.end());
    m_conicWeights.insert(m_conicWeights.end(), src.m_conicWeights.begin(), src.m_conicWeights.end());
    matrix.mapPoints(std::span<Point>(m_points).subspan(static_cast<size_t>(base)));
    m_lastMoveIndex = src.m_lastMoveIndex >= 0 ? base + src.m_lastMoveIndex : ~(base + ~src.m_lastMoveIndex);
}

namespace {

int pointsInVerb(PathVerb verb) {
    switch (verb) {
    case PathVerb::Move:
    case PathVerb::Line: return 1;
    case PathVerb::Quad:
    case PathVerb::Conic: return 2;
    case PathVerb::Cubic: return 3;
    default: return 0;
    }
}

} // namespace

void Path::reverseAddPath(const Path& src) {
    const auto& verbs = src.m_verbs;
    const auto& pts = src.m_points;
    // Contour by contour, in order; each contour's segments are walked backwards.
    size_t v = 0, p = 0, w = 0;
    while (v < verbs.size()) {
        const size_t firstVerb = v;
        size_t endVerb = v + 1; // past the Move
        size_t endPoint = p + 1, endWeight = w;
        bool closed = false;
        for (; endVerb < verbs.size() && verbs[endVerb] != PathVerb::Move; ++endVerb) {
            if (verbs[endVerb] == PathVerb::Close) { closed = true; continue; }
            if (verbs[endVerb] == PathVerb::Conic) ++endWeight;
            endPoint += static_cast<size_t>(pointsInVerb(verbs[endVerb]));
        }
        moveTo(pts[endPoint - 1]);
        size_t q = endPoint - 1; // index of the current segment's end point
        size_t cw = endWeight;
        for (size_t i = endVerb; i-- > firstVerb + 1;) {
            const PathVerb verb = verbs[i];
            const int n = pointsInVerb(verb);
            if (n == 0) continue;
            const size_t start = q - static_cast<size_t>(n); // the segment's start point
            switch (verb) {
            case PathVerb::Line: lineTo(pts[start]); break;
            case PathVerb::Quad: quadTo(pts[start + 1], pts[start]); break;
            case PathVerb::Conic: conicTo(pts[start + 1], pts[start], src.m_conicWeights[--cw]); break;
            case PathVerb::Cubic: cubicTo(pts[start + 2], pts[start + 1], pts[start]); break;
            default: break;
            }
            q = start;
        }
        if (closed) close();
        v = endVerb;
        p = endPoint;
        w = endWeight;
    }
}

bool Path::isFinite() const {
    return std::all_of(m_points.begin(), m_points.end(), [](Point pt) { return pt.isFinite(); }) &&
           std::all_of(m_conicWeights.begin(), m_conicWeights.end(), [](float v) { return std::isfinite(v); });
}

void Path::splitConicToQuads(Point p0, Point p1, Point p2, float weight, Point out[5]) {
    // Halving the conic in homogeneous form gives two conics of weight
    // sqrt((1 + w) / 2); each is then replaced by the quad through its control point.
    const float scale = 1.0f / (1.0f + weight);
    const Point wp1 = p1 * weight;
    const Point mid = (p0 + wp1 * 2.0f + p2) * (scale * 0.5f);
    out[0] = p0;
    out[1] = (p0 + wp1) * scale;
    out[2] = mid;
    out[3] = (wp1 + p2) * scale;
    out[4] = p2;
}

void Path::conicToQuads(Point p0, Point p1, Point p2, float weight, float tolerance, std::vector<Point>& out) {
    const Point conic[3] = {p0, p1, p2};
    curves::appendConicQuads(conic, weight, curves::conicQuadCountPow2(conic, weight, tolerance), out);
}

// ---- Iter ----

Path::Iter::Iter(const Path& path, bool forceClose) : m_path(&path), m_forceClose(forceClose) {}

PathVerb Path::Iter::closeContour(Point pts[4]) {
    if (!m_closeLineGiven && m_last != m_moveTo) {
        pts[0] = m_last;
        pts[1] = m_moveTo;
        m_last = m_moveTo;
        m_closeLine = true;
        m_closeLineGiven = true;
        return PathVerb::Line;
    }
    pts[0] = m_moveTo;
    m_needClose = false;
    m_closeLineGiven = false;
    return PathVerb::Close;
}

PathVerb Path::Iter::next(Point pts[4]) {
    m_closeLine = false;
    const auto& verbs = m_path->m_verbs;
    const auto& points = m_path->m_points;
    if (m_verb >= verbs.size()) {
        if (m_forceClose && m_needClose) return closeContour(pts);
        return PathVerb::Done;
    }
    const PathVerb verb = verbs[m_verb];
    switch (verb) {
    case PathVerb::Move:
        if (m_forceClose && m_needClose) return closeContour(pts);
        m_moveTo = m_last = pts[0] = points[m_point++];
        m_needClose = false;
        break;
    case PathVerb::Line:
        pts[0] = m_last;
        pts[1] = m_last = points[m_point++];
        m_needClose = m_forceClose;
        break;
    case PathVerb::Quad:
    case PathVerb::Conic:
        pts[0] = m_last;
        pts[1] = points[m_point];
        pts[2] = m_last = points[m_point + 1];
        m_point += 2;
        if (verb == PathVerb::Conic) m_weight = m_path->m_conicWeights[m_conic++];
        m_needClose = m_forceClose;
        break;
    case PathVerb::Cubic:
        pts[0] = m_last;
        pts[1] = points[m_point];
        pts[2] = points[m_point + 1];
        pts[3] = m_last = points[m_point + 2];
        m_point += 3;
        m_needClose = m_forceClose;
        break;
    case PathVerb::Close: {
        // The closing line comes first; the Close verb is reported on the next call.
        const PathVerb out = closeContour(pts);
        if (out == PathVerb::Close) ++m_verb;
        return out;
    }
    case PathVerb::Done: return PathVerb::Done;
    }
    ++m_verb;
    return verb;
}

} // namespace gfx
