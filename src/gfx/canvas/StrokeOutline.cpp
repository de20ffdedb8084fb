#include "gfx/canvas/StrokeOutline.h"

#include "gfx/PathCurves.h"

#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace gfx::canvas {

namespace {

// How two offset lines meet: the kinds Qt's stroker has for joins and caps,
// and the meeting inside a flattened curve.
enum class Meet { Flat, Square, Round, RoundCap, SvgMiter, Curve };

struct Vertex {
    QPointF at;
    bool inCurve = false; // made by flattening, not one of the path's own points
};

double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

// Whether QLineF::angleTo gives more than a right angle, as Qt's joins test
// it. Only near a boundary of that quarter turn are the angles worked out.
bool beyondRightAngle(const QLineF& prev, const QPointF& nextStart) {
    const QPointF across = nextStart - prev.p2(), along(prev.dx(), prev.dy());
    const double d = QPointF::dotProduct(across, along), c = cross(across, along);
    const double margin = 1e-6 * (std::abs(d) + std::abs(c));
    if (d > margin && c < -margin) return false;
    if (d < -margin || c > margin) return true;
    const qreal angle = QLineF(prev.p2(), nextStart).angleTo(prev);
    return angle > 90 && !qFuzzyCompare(angle, qreal(90));
}

class Stroker {
public:
    Stroker(const Paint& paint, double tolerance)
        : m_offset(double(paint.getStrokeWidth()) / 2), m_miterLimit(paint.getStrokeMiter()) {
        switch (paint.getStrokeJoin()) {
        case Paint::Join::Round: m_join = Meet::Round; break;
        case Paint::Join::Bevel: m_join = Meet::Flat; break;
        case Paint::Join::Miter: m_join = paint.getStrokeMiter() < 1 ? Meet::Flat : Meet::SvgMiter; break;
        }
        switch (paint.getStrokeCap()) {
        case Paint::Cap::Butt: m_cap = Meet::Flat; break;
        case Paint::Cap::Square: m_cap = Meet::Square; break;
        case Paint::Cap::Round: m_cap = Meet::RoundCap; break;
        }
        // The angle one chord of an arc of the stroke's radius may span.
        m_arcStep = tolerance < m_offset ? 2 * std::acos(1 - tolerance / m_offset) : std::numbers::pi / 2;
        // The gap that one chord closes.
        const double chord = 2 * m_offset * std::sin(m_arcStep / 2);
        m_arcChordSquared = chord * chord;
        m_points.clear();
        m_starts.clear();
    }



    // One contour, its points deduplicated; false for one of no length.
    bool stroke(const std::vector<Vertex>& contour) {
        QLineF forwardStart, backwardStart;
        const bool forwardClosed = side(contour.begin(), contour.end(), false, forwardStart);
        if (forwardStart.isNull()) return false;
        const bool backwardClosed = side(contour.rbegin(), contour.rend(), !forwardClosed, backwardStart);
        if (!backwardClosed) join(contour.front().at, forwardStart, m_cap);
        return true;
    }

    QPainterPath finish() {
        QPainterPath out;
        out.setFillRule(Qt::WindingFill);
        out.reserve(int(m_points.size()));
        m_starts.push_back(m_points.size());
        // Each contour's points are distinct already: added as a polygon,
        // they skip QPainterPath::lineTo's checks.
        static thread_local QPolygonF contour;
        for (std::size_t c = 0; c + 1 < m_starts.size(); ++c) {
            contour.resize(qsizetype(m_starts[c + 1] - m_starts[c]));
            std::copy(m_points.begin() + qsizetype(m_starts[c]), m_points.begin() + qsizetype(m_starts[c + 1]),
                      contour.begin());
            out.addPolygon(contour);
        }
        return out;
    }

private:
    // One side of the contour, offset to the left of its direction, from
    // `begin` to `end`; true when it came back to its start.
    template <typename It> bool side(It begin, It end, bool capFirst, QLineF& startTangent) {
        const QPointF start = begin->at;
        QPointF prev = start;
        bool prevInCurve = false;
        bool first = true;
        for (It it = std::next(begin); it != end; ++it) {
            if (prev == it->at) continue;
            // Offset to the left, along QLineF::normalVector.
            const double dx = it->at.x() - prev.x(), dy = it->at.y() - prev.y();
            const double scale = m_offset / std::sqrt(dx * dx + dy * dy);
            const QPointF normal(dy * scale, -dx * scale);
            const QLineF line(prev + normal, it->at + normal);
            if (first) {
                if (capFirst)
                    join(prev, line, m_cap);
                else
                    moveTo(line.p1());
                startTangent = line;
                first = false;
            } else {
                join(prev, line, prevInCurve ? Meet::Curve : m_join);
            }
            lineTo(line.p2());
            prev = it->at;
            prevInCurve = it->inCurve;
        }
        if (first || !(start == prev)) return false;
        join(prev, startTangent, m_join);
        return true;
    }

    // Joins the last offset line drawn to `next` around `focal`.
    void join(QPointF focal, const QLineF& next, Meet meet) {
        if (qFuzzyCompare(m_back1.x(), next.x1()) && qFuzzyCompare(m_back1.y(), next.y1())) return;
        const QLineF prev(m_back2, m_back1);
        if (meet == Meet::Curve) {
            meetInCurve(focal, prev, next);
            return;
        }
        QPointF isect;
        const QLineF::IntersectionType type = prev.intersects(next, &isect);
        const bool inner = type == QLineF::BoundedIntersection || beyondRightAngle(prev, next.p1());
        switch (meet) {
        case Meet::Flat:
            if (inner) lineTo(focal);
            lineTo(next.p1());
            return;
        case Meet::SvgMiter:
            if (inner) {
                lineTo(focal);
            } else if (type != QLineF::NoIntersection && QLineF(focal, isect).length() <= m_offset * m_miterLimit) {
                lineTo(isect);
            }
            lineTo(next.p1());
            return;
        case Meet::Round:
            if (inner && next.length() > m_offset) {
                lineTo(focal);
                lineTo(next.p1());
                return;
            }
            arc(focal, next.p1(), shortSweep(focal, next.p1()));
            return;
        case Meet::Square: {
            // Both ends carried on by half the width.
            QLineF before = prev;
            // The same direction: one of the lines is very short.
            if (QPointF::dotProduct(QPointF(prev.dx(), prev.dy()), QPointF(next.dx(), next.dy())) > 0)
                before.setPoints(before.p2(), before.p1());
            QLineF after(next.p2(), next.p1());
            before.translate(before.dx(), before.dy());
            before.setLength(m_offset);
            after.translate(after.dx(), after.dy());
            after.setLength(m_offset);
            lineTo(before.p2());
            lineTo(after.p2());
            lineTo(after.p1());
            return;
        }
        case Meet::RoundCap: {
            // Half a turn, through the point straight on from the last line.
            const QPointF ahead(prev.dx(), prev.dy());
            double sweep = shortSweep(focal, next.p1());
            if ((cross(m_back1 - focal, ahead) >= 0) != (sweep >= 0))
                sweep = sweep >= 0 ? sweep - 2 * std::numbers::pi : sweep + 2 * std::numbers::pi;
            arc(focal, next.p1(), sweep);
            return;
        }
        case Meet::Curve: break;
        }
    }

    // Inside a flattened curve the inner side ends where the two offset lines
    // cross and the outer side goes round the point, as the offset of the
    // curve itself would.
    void meetInCurve(QPointF focal, const QLineF& prev, const QLineF& next) {
        const QPointF outward = m_back1 - focal;
        if (QPointF::dotProduct(QPointF(next.dx(), next.dy()), outward) > 0) {
            QPointF isect;
            if (prev.intersects(next, &isect) == QLineF::BoundedIntersection && m_points.size() > m_starts.back() + 1) {
                m_points.back() = isect;
                m_back1 = isect;
                return;
            }
            lineTo(focal);
            lineTo(next.p1());
            return;
        }
        const QPointF gap = next.p1() - m_back1;
        if (QPointF::dotProduct(gap, gap) <= m_arcChordSquared) {
            lineTo(next.p1());
            return;
        }
        arc(focal, next.p1(), shortSweep(focal, next.p1()));
    }

    // The signed angle from the last point drawn to `to`, around `centre`.
    double shortSweep(QPointF centre, QPointF to) const {
        const QPointF from = m_back1 - centre, end = to - centre;
        return std::atan2(cross(from, end), QPointF::dotProduct(from, end));
    }

    // Round `centre` from the last point drawn by `sweep` to `to`.
    void arc(QPointF centre, QPointF to, double sweep) {
        // At most a turn's worth of chords; none for a sweep that is not a number.
        const double chords = std::ceil(std::abs(sweep) / m_arcStep);
        const int steps = chords >= 1 && chords <= kMostArcSteps ? static_cast<int>(chords) : 1;
        if (steps > 1) {
            const double step = sweep / steps, c = std::cos(step), s = std::sin(step);
            QPointF v = m_back1 - centre;
            for (int i = 1; i < steps; ++i) {
                v = QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
                lineTo(centre + v);
            }
        }
        lineTo(to);
    }

    void moveTo(QPointF p) {
        m_starts.push_back(m_points.size());
        m_points.push_back(p);
        m_back2 = m_back1;
        m_back1 = p;
    }
    // A point equal to the last one is left out, as QPainterPath::lineTo
    // leaves it out of the outline Qt's stroker makes.
    void lineTo(QPointF p) {
        if (!(p == m_points.back())) m_points.push_back(p);
        m_back2 = m_back1;
        m_back1 = p;
    }

    static constexpr double kMostArcSteps = 1 << 16;

    double m_offset;
    double m_miterLimit;
    double m_arcStep;
    double m_arcChordSquared;
    Meet m_join = Meet::SvgMiter;
    Meet m_cap = Meet::Flat;
    QPointF m_back1, m_back2; // the last two points drawn
    // The outline's points, and where each of its contours starts; kept by
    // the thread for their room.
    static thread_local std::vector<QPointF> m_points;
    static thread_local std::vector<std::size_t> m_starts;
};

thread_local std::vector<QPointF> Stroker::m_points;
thread_local std::vector<std::size_t> Stroker::m_starts;

// The unit direction a curve of points p[0..last] leaves its start or
// reaches its end by; none when all its points coincide.
std::optional<QPointF> tangent(const Point* p, int last, bool atStart) {
    for (int i = 1; i <= last; ++i) {
        const Point a = atStart ? p[0] : p[last - i], b = atStart ? p[i] : p[last];
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) return QPointF(dx / length, dy / length);
    }
    return std::nullopt;
}

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

} // namespace

std::optional<QPainterPath> strokeOutline(const Path& path, const Paint& paint, float tolerance) {
    Stroker stroker(paint, tolerance);
    // Kept by the thread for their room, as the stroker's.
    static thread_local std::vector<Vertex> contour;
    static thread_local std::vector<Point> flat;
    contour.clear();
    bool usable = true;
    // As a Qt path keeps them: a point equal to the one before is left out.
    const auto add = [&](QPointF at, bool inCurve) {
        // Beyond the float range (a curve of huge points flattened): Qt's
        // stroker takes the path, and no offset of it is worked out here.
        if (!finite(at)) {
            usable = false;
            return;
        }
        if (!contour.empty() && contour.back().at == at) {
            contour.back().inCurve = contour.back().inCurve && inCurve;
            return;
        }
        contour.push_back({at, inCurve});
    };
    const auto end = [&] {
        if (usable && contour.size() > 1 && !stroker.stroke(contour)) usable = false;
        contour.clear();
    };
    Path::Iter iter(path);
    Point pts[4];
    for (PathVerb verb = iter.next(pts); verb != PathVerb::Done && usable; verb = iter.next(pts)) {
        switch (verb) {
        case PathVerb::Move:
            end();
            add(QPointF(pts[0].x, pts[0].y), false);
            break;
        case PathVerb::Line:
            if (!iter.isCloseLine()) add(QPointF(pts[1].x, pts[1].y), false);
            break;
        case PathVerb::Quad:
        case PathVerb::Conic:
        case PathVerb::Cubic: {
            // Flattened from the curve's start, so a path moved as a whole
            // gets its outline moved, which is what its cache draws.
            const Point from = pts[0];
            const int last = verb == PathVerb::Cubic ? 3 : 2;
            for (int i = 0; i <= last; ++i) pts[i] = pts[i] - from;
            flat.clear();
            curves::appendFlatSegment(verb, pts, verb == PathVerb::Conic ? iter.conicWeight() : 1, tolerance, flat);
            if (flat.empty()) flat.push_back(pts[last]);
            const auto place = [&](Point p) { return QPointF(double(from.x) + p.x, double(from.y) + p.y); };
            // The curve meets its neighbours along its own tangents, as the
            // offset curve would, not along its first and last chords: a
            // short step along each sets its end's direction. It strays from
            // the curve by far less than the tolerance.
            const auto chord = [](Point a, Point b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); };
            const double firstChord = chord(pts[0], flat.front());
            const double lastChord = chord(flat.size() > 1 ? flat[flat.size() - 2] : pts[0], pts[last]);
            if (const auto start = tangent(pts, last, true))
                add(place(pts[0]) + *start * std::min(double(tolerance), firstChord / 4), true);
            const auto endTangent = tangent(pts, last, false);
            for (std::size_t i = 0; i + 1 < flat.size(); ++i) add(place(flat[i]), true);
            if (endTangent) add(place(pts[last]) - *endTangent * std::min(double(tolerance), lastChord / 4), true);
            add(place(pts[last]), false);
            break;
        }
        case PathVerb::Close:
            // A closed contour ends on its start exactly, as QPainterPath closes one.
            if (!contour.empty()) {
                const QPointF first = contour.front().at;
                Vertex& last = contour.back();
                if (last.at.x() != first.x() || last.at.y() != first.y()) {
                    if (last.at == first)
                        last.at = first;
                    else
                        contour.push_back({first, false});
                }
            }
            end();
            break;
        case PathVerb::Done: break;
        }
    }
    end();
    if (!usable) return std::nullopt;
    return stroker.finish();
}

} // namespace gfx::canvas
