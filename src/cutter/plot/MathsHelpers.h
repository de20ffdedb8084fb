#pragma once
// Curve flattening as the plot generator asks for it.
#include "gfx/MathsHelpers.h"

namespace cutter {

namespace MathsHelpers {

using gfx::MathsHelpers::SubdivideCubicBezierT;

// The subdivision of SubdivideCubicBezierT with tolerance precisionValue;
// without its start point when skipFirstPoint is set (the caller already
// holds it as the end of the previous segment).
gfx::CubicBezierSubdivision SubdivideCubicBezierCurve(float precisionValue, bool skipFirstPoint, float x0, float y0,
                                                      float x1, float y1, float x2, float y2, float x3, float y3);

} // namespace MathsHelpers

} // namespace cutter
