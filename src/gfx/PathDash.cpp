#include "gfx/Path.h"
#include "gfx/PathCurves.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace gfx {
namespace {

// Beyond this many dashes the pattern is refused and the path stays solid, so a
// tiny interval on a long path cannot exhaust memory.
constexpr double kMaxDashes = 1e6;
constexpr float kMeasureTolerance = 1e-3f;

struct Segment {
    PathVerb verb;
    Point pts[4];
    float weight;
};

// A conic of weight at most 1 (every arc) lies between its chord and the
// quad of the same points, so the quad's steps with a margin measure it; a
// heavier one is split as a flattening would split it.
int conicSteps(const Point pts[3], float weight) {
    const int quad = curves::quadSteps(pts, kMeasureTolerance);
    if (weight <= 1) return std::min(1024, 2 * quad);
    return std::min(1024, quad << curves::conicQuadCountPow2(pts, weight, kMeasureTolerance));
}

// Distance along one contour, with the curve parameter at each flattening step.
class ContourMeasure {
public:
    void clear() {
        m_segments.clear();
        m_marks.clear();
        m_length = 0;
        closed = false;
    }

    void add(PathVerb verb, const Point pts[4], float weight) {
        Segment seg{verb, {pts[0], pts[1], pts[2], pts[3]}, weight};
        const auto index = static_cast<int>(m_segments.size());
        m_segments.push_back(seg);
        int steps = 1;
        if (verb == PathVerb::Quad) steps = curves::quadSteps(pts, kMeasureTolerance);
        else if (verb == PathVerb::Cubic) steps = curves::cubicSteps(pts, kMeasureTolerance);
        else if (verb == PathVerb::Conic)
            steps = conicSteps(pts, weight);
        Point prev = pts[0];
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const Point p = pointAt(seg, t);
            m_length += static_cast<double>((p - prev).length());
            m_marks.push_back({m_length, t, index});
            prev = p;
        }
    }

    double length() const { return m_length; }

    // Appends the stretch [d0, d1] of the contour to dst.
    void appendStretch(double d0, double d1, Path& dst, bool startWithMove) const {
        d0 = std::max(d0, 0.0);
        d1 = std::min(d1, m_length);
        if (!(d0 <= d1) || m_marks.empty()) return;
        const auto [seg0, t0] = locate(d0);
        const auto [seg1, t1] = locate(d1);
        if (startWithMove) dst.moveTo(pointAt(m_segments[static_cast<size_t>(seg0)], t0));
        if (seg0 == seg1) {
            appendPiece(m_segments[static_cast<size_t>(seg0)], t0, t1, dst);
            return;
        }
        appendPiece(m_segments[static_cast<size_t>(seg0)], t0, 1, dst);
        for (int s = seg0 + 1; s < seg1; ++s) appendPiece(m_segments[static_cast<size_t>(s)], 0, 1, dst);
        appendPiece(m_segments[static_cast<size_t>(seg1)], 0, t1, dst);
    }

    bool closed = false;

private:
    struct Mark {
        double distance; // along the contour at the end of this step
        float t;         // parameter of the segment at the end of this step
        int segment;
    };

    static Point pointAt(const Segment& s, float t) {
        switch (s.verb) {
        case PathVerb::Quad: return curves::evalQuad(s.pts, t);
        case PathVerb::Conic: return curves::evalConic(s.pts, s.weight, t);
        case PathVerb::Cubic: return curves::evalCubic(s.pts, t);
        default: return s.pts[0] + (s.pts[1] - s.pts[0]) * t;
        }
    }

    std::pair<int, float> locate(double d) const {
        auto it = std::lower_bound(m_marks.begin(), m_marks.end(), d,
                                   [](const Mark& m, double value) { return m.distance < value; });
        if (it == m_marks.end()) --it;
        const bool first = it == m_marks.begin() || std::prev(it)->segment != it->segment;
        const double startDistance = it == m_marks.begin() ? 0.0 : std::prev(it)->distance;
        const float startT = first ? 0.0f : std::prev(it)->t;
        const double span = it->distance - startDistance;
        const double f = span > 0 ? (d - startDistance) / span : 0.0;
        return {it->segment, startT + static_cast<float>(f) * (it->t - startT)};
    }

    static void appendPiece(const Segment& s, float t0, float t1, Path& dst) {
        Point out[4];
        switch (s.verb) {
        case PathVerb::Line: dst.lineTo(pointAt(s, t1)); break;
        case PathVerb::Quad:
            curves::quadPiece(s.pts, t0, t1, out);
            dst.quadTo(out[1], out[2]);
            break;
        case PathVerb::Conic: {
            float w = 1;
            curves::conicPiece(s.pts, s.weight, t0, t1, out, &w);
            dst.conicTo(out[1], out[2], w);
            break;
        }
        case PathVerb::Cubic:
            curves::cubicPiece(s.pts, t0, t1, out);
            dst.cubicTo(out[1], out[2], out[3]);
            break;
        default: break;
        }
    }

    std::vector<Segment> m_segments;
    std::vector<Mark> m_marks;
    double m_length = 0;
};

struct DashStart {
    size_t index;
    double remaining; // of that interval
};

// Where in the pattern a contour starts, for a phase into the pattern.
DashStart startOf(std::span<const float> intervals, double total, double phase) {
    phase = std::fmod(phase, total);
    if (phase < 0) phase += total;
    for (size_t i = 0; i < intervals.size(); ++i) {
        if (phase < intervals[i]) return {i, intervals[i] - phase};
        phase -= intervals[i];
    }
    return {0, intervals[0]};
}

void dashContour(const ContourMeasure& contour, std::span<const float> intervals, DashStart start, Path& dst) {
    const double length = contour.length();
    double distance = 0;
    double dash = start.remaining;
    size_t index = start.index;
    // A closed contour's first dash is drawn last, joined to the final one.
    bool skipFirst = contour.closed;
    bool addedLast = false;
    while (distance < length) {
        addedLast = false;
        if (index % 2 == 0 && !skipFirst) {
            contour.appendStretch(distance, distance + dash, dst, true);
            addedLast = true;
        }
        distance += dash;
        skipFirst = false;
        index = (index + 1) % intervals.size();
        dash = intervals[index];
    }
    if (contour.closed && start.index % 2 == 0) contour.appendStretch(0, start.remaining, dst, !addedLast);
}

} // namespace

Path Path::dashed(std::span<const float> intervals, float phase) const {
    const bool valid = intervals.size() >= 2 && intervals.size() % 2 == 0 && std::isfinite(phase) &&
                       std::all_of(intervals.begin(), intervals.end(), [](float v) { return std::isfinite(v) && v >= 0; });
    const double total = valid ? std::accumulate(intervals.begin(), intervals.end(), 0.0) : 0.0;
    if (!(total > 0)) return *this;
    const DashStart start = startOf(intervals, total, phase);

    std::vector<ContourMeasure> contours;
    ContourMeasure current;
    double length = 0;
    auto finish = [&] {
        if (current.length() > 0) {
            length += current.length();
            contours.push_back(std::move(current));
        }
        current.clear();
    };
    Iter iter(*this);
    Point pts[4];
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;) {
        if (verb == PathVerb::Move) finish();
        else if (verb == PathVerb::Close) current.closed = true;
        else current.add(verb, pts, iter.conicWeight());
    }
    finish();
    if (length / total * static_cast<double>(intervals.size()) > kMaxDashes) return *this;

    Path out;
    out.setFillType(m_fillType);
    for (const auto& contour : contours) dashContour(contour, intervals, start, out);
    return out;
}

} // namespace gfx
