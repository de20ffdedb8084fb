#include "cutter/plot/MathsHelpers.h"

namespace cutter {

gfx::CubicBezierSubdivision MathsHelpers::SubdivideCubicBezierCurve(float precisionValue, bool skipFirstPoint,
                                                                    float x0, float y0, float x1, float y1, float x2,
                                                                    float y2, float x3, float y3) {
    gfx::CubicBezierSubdivision points = SubdivideCubicBezierT(x0, y0, x1, y1, x2, y2, x3, y3, precisionValue);
    if (skipFirstPoint) {
        gfx::Point start;
        points.next(start);
    }
    return points;
}

} // namespace cutter
