#pragma once
// One traced contour as views into the tracer's shared storage.
#include "geometry/tracing/PointI_t.h"
#include "geometry/tracing/Vector.h"

#include <cstdint>

namespace document {

struct BorderInfo {
    IIndexable<PointI_t> pPts;
    IIndexable<std::int32_t> pCorners; // 1 = corner
    int count = 0;
};

} // namespace document
