#pragma once
#include "geometry/canvas/PathHandleType.h"
#include "gfx/Point.h"

namespace geometry::Embroidery {

namespace CanvasHelpers {

// How much the horizontal ratio counts in proportional scaling, from the
// drag direction (origin to ptTest) against the box diagonal (origin to
// the handle): 0.5 along the diagonal, 0 or 1 from 5 degrees off it.
float CalculateScaleXProportion(gfx::Point ptOrigin, gfx::Point ptHandleCoordinate, gfx::Point ptTest,
                                PathHandleType scaleDragHandle, bool isFlipX, bool isFlipY);

} // namespace CanvasHelpers

} // namespace geometry::Embroidery
