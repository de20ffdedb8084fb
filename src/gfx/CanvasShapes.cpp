#include "gfx/Canvas.h"

namespace gfx {

void Canvas::drawCircle(float cx, float cy, float radius, const Paint& paint) {
    Path path;
    path.addCircle(cx, cy, radius);
    drawPath(path, paint);
}

void Canvas::drawLine(float x0, float y0, float x1, float y1, const Paint& paint) {
    Path path;
    path.moveTo(x0, y0).lineTo(x1, y1);
    drawPath(path, paint);
}

void Canvas::drawArc(const Rect& oval, float startDegrees, float sweepDegrees, bool useCenter, const Paint& paint) {
    Path arc;
    arc.addArc(oval, startDegrees, sweepDegrees);
    if (arc.isEmpty()) return;
    if (!useCenter) {
        drawPath(arc, paint);
        return;
    }
    // The arc's first point joins the centre instead of starting a contour.
    Path wedge;
    wedge.moveTo(oval.center());
    Path::Iter iter(arc);
    Point pts[4];
    for (PathVerb verb = iter.next(pts); verb != PathVerb::Done; verb = iter.next(pts)) {
        if (verb == PathVerb::Move) wedge.lineTo(pts[0]);
        if (verb == PathVerb::Conic) wedge.conicTo(pts[1], pts[2], iter.conicWeight());
        if (verb == PathVerb::Close) break; // a whole oval: its closing line comes from close() below
    }
    drawPath(wedge.close(), paint);
}

} // namespace gfx
