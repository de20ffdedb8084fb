#pragma once
// One traced contour as views into the tracer's shared storage.
#include "gfx/Point.h"
#include "geometry/tracing/Vector.h"

#include <cstdint>

namespace document {

struct BorderInfo {
    IIndexable<gfx::IPoint> pPts;
    IIndexable<std::int32_t> pCorners; // 1 = corner
    int count = 0;
};

} // namespace document
