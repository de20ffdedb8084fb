#pragma once
// One traced contour: its points with their corner flags, in the tracer's
// storage until handed over.
#include "geometry/tracing/BorderTracerShape.h"

namespace geometry {

struct BorderInfo {
    BorderTracerContour* contour = nullptr;
    int count = 0;
};

} // namespace geometry
