#include "gfx/canvas/DrawPath.h"

#include "gfx/PathCurves.h"
#include "gfx/canvas/StrokeOutline.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx::canvas {

float maxScale(const Matrix& m) {
    const float a = m.getScaleX(), b = m.getSkewX(), c = m.getSkewY(), d = m.getScaleY();
    // Largest singular value of [a b; c d].
    const double s1 = double(a) * a + double(b) * b + double(c) * c + double(d) * d;
    const double det = double(a) * d - double(b) * c;
    const double root = std::sqrt(std::max(0.0, s1 * s1 - 4 * det * det));
    return static_cast<float>(std::sqrt((s1 + root) / 2));
}

namespace {

// visit(verb, points, iter) for each segment as drawn: a contour's closing
// line is left to its Close.
template <typename Visit> void forEachDrawnSegment(const Path& path, Visit&& visit) {
    Path::Iter iter(path);
    Point pts[4];
    for (PathVerb verb = iter.next(pts); verb != PathVerb::Done; verb = iter.next(pts))
        if (verb != PathVerb::Line || !iter.isCloseLine()) visit(verb, pts, iter);
}

} // namespace

Path withoutConics(const Path& path, float tolerance) {
    const auto& verbs = path.verbs();
    if (std::find(verbs.begin(), verbs.end(), PathVerb::Conic) == verbs.end()) return path;
    Path out;
    out.setFillType(path.fillType());
    std::vector<Point> quads;
    forEachDrawnSegment(path, [&](PathVerb verb, const Point* pts, const Path::Iter& iter) {
        switch (verb) {
        case PathVerb::Move: out.moveTo(pts[0]); break;
        case PathVerb::Line: out.lineTo(pts[1]); break;
        case PathVerb::Quad: out.quadTo(pts[1], pts[2]); break;
        case PathVerb::Cubic: out.cubicTo(pts[1], pts[2], pts[3]); break;
        case PathVerb::Conic: {
            quads.clear();
            const int pow2 = curves::conicQuadCountPow2(pts, iter.conicWeight(), tolerance);
            curves::appendConicQuads(pts, iter.conicWeight(), pow2, quads);
            for (size_t i = 0; i + 1 < quads.size(); i += 2) out.quadTo(quads[i], quads[i + 1]);
            break;
        }
        case PathVerb::Close: out.close(); break;
        case PathVerb::Done: break;
        }
    });
    return out;
}

namespace {

float pathTolerance(const Matrix& matrix, float deviceTolerance) {
    const float scale = maxScale(matrix);
    return scale > 0 && std::isfinite(scale) ? deviceTolerance / scale : deviceTolerance;
}

QPointF toQPoint(Point p) {
    return {p.x, p.y};
}

// Every curve as lines within tolerance (path units).
QPainterPath toFlatQPainterPath(const Path& path, float tolerance) {
    // Each contour's points are gathered, a point equal to the one before
    // left out as QPainterPath::lineTo leaves it, and added as a polygon:
    // point by point, lineTo's checks and growth were a tenth of a first draw.
    // Kept by the thread for their room.
    static thread_local std::vector<Point> flat;
    static thread_local QPolygonF contour;
    QPainterPath out;
    out.setFillRule(path.fillType() == FillType::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    out.reserve(path.countPoints());
    contour.clear();
    const auto add = [](Point p) {
        const QPointF at = toQPoint(p);
        if (contour.isEmpty() || !(at == contour.constLast())) contour.append(at);
    };
    const auto end = [&](bool close) {
        if (!contour.isEmpty()) out.addPolygon(contour);
        if (close) out.closeSubpath();
        contour.clear();
    };
    forEachDrawnSegment(path, [&](PathVerb verb, const Point* pts, const Path::Iter& iter) {
        switch (verb) {
        case PathVerb::Move:
            end(false);
            contour.append(toQPoint(pts[0]));
            break;
        case PathVerb::Line: add(pts[1]); break;
        case PathVerb::Quad:
        case PathVerb::Conic:
        case PathVerb::Cubic:
            flat.clear();
            curves::appendFlatSegment(verb, pts, verb == PathVerb::Conic ? iter.conicWeight() : 1, tolerance, flat);
            for (const Point p : flat) add(p);
            break;
        case PathVerb::Close: end(true); break;
        case PathVerb::Done: break;
        }
    });
    end(false);
    return out;
}

} // namespace

QPainterPath flattened(const QPainterPath& path, const Matrix& matrix, float deviceTolerance) {
    const float tolerance = pathTolerance(matrix, deviceTolerance);
    QPainterPath out;
    out.setFillRule(path.fillRule());
    out.reserve(path.elementCount());
    std::vector<Point> flat;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: out.moveTo(e.x, e.y); break;
        case QPainterPath::LineToElement: out.lineTo(e.x, e.y); break;
        case QPainterPath::CurveToElement: {
            if (i == 0 || i + 2 >= path.elementCount()) break;
            const QPainterPath::Element& before = path.elementAt(i - 1);
            const QPainterPath::Element& c2 = path.elementAt(i + 1);
            const QPainterPath::Element& end = path.elementAt(i + 2);
            const Point pts[4] = {{float(before.x), float(before.y)}, {float(e.x), float(e.y)},
                                  {float(c2.x), float(c2.y)}, {float(end.x), float(end.y)}};
            flat.clear();
            curves::appendFlatCubic(pts, tolerance, flat);
            // The end stays exact: a following element starts from it.
            flat.pop_back();
            for (const Point p : flat) out.lineTo(p.x, p.y);
            out.lineTo(end.x, end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break;
        }
    }
    return out;
}

Path drawnPath(const Path& path, const Paint& paint, const Matrix& matrix, float deviceTolerance) {
    const float tolerance = pathTolerance(matrix, deviceTolerance);
    if (const auto& dash = paint.getDashEffect())
        return withoutConics(path.dashed(dash->intervals, dash->phase), tolerance);
    return withoutConics(path, tolerance);
}

QPainterPath flatDrawnPath(const Path& path, const Paint& paint, const Matrix& matrix, float deviceTolerance) {
    const float tolerance = pathTolerance(matrix, deviceTolerance);
    if (const auto& dash = paint.getDashEffect())
        return toFlatQPainterPath(path.dashed(dash->intervals, dash->phase), tolerance);
    return toFlatQPainterPath(path, tolerance);
}

std::optional<QPainterPath> flatStrokeOutline(const Path& path, const Paint& paint, const Matrix& matrix,
                                              float deviceTolerance) {
    const float tolerance = pathTolerance(matrix, deviceTolerance);
    if (const auto& dash = paint.getDashEffect())
        return strokeOutline(path.dashed(dash->intervals, dash->phase), paint, tolerance);
    return strokeOutline(path, paint, tolerance);
}

QPainterPath toQPainterPath(const Path& path) {
    QPainterPath out;
    out.setFillRule(path.fillType() == FillType::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    Path::Iter iter(path);
    Point pts[4];
    auto q = [](Point p) { return QPointF(p.x, p.y); };
    for (PathVerb verb = iter.next(pts); verb != PathVerb::Done; verb = iter.next(pts)) {
        switch (verb) {
        case PathVerb::Move: out.moveTo(q(pts[0])); break;
        case PathVerb::Line:
            if (!iter.isCloseLine()) out.lineTo(q(pts[1]));
            break;
        case PathVerb::Quad: out.quadTo(q(pts[1]), q(pts[2])); break;
        case PathVerb::Conic: // callers remove conics first; this keeps the contour whole
            out.quadTo(q(pts[1]), q(pts[2]));
            break;
        case PathVerb::Cubic: out.cubicTo(q(pts[1]), q(pts[2]), q(pts[3])); break;
        case PathVerb::Close: out.closeSubpath(); break;
        case PathVerb::Done: break;
        }
    }
    return out;
}

} // namespace gfx::canvas
