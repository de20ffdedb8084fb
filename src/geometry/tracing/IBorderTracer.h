#pragma once
// Traces a 0/1 bitmap (one byte per pixel, row by row, non-zero = set) into
// shapes. A bitmap shorter than width x height bytes or without a positive
// size gives no shapes.
#include "geometry/tracing/BorderTracerShape.h"

#include <cstdint>
#include <span>
#include <vector>

namespace geometry {

class IBorderTracer {
public:
    virtual ~IBorderTracer() = default;
    virtual std::vector<BorderTracerShape> Convert01BitmapToPathEdges(std::span<const std::uint8_t> bitmap,
                                                                      int width, int height,
                                                                      int leastPointsNeedsForHole) = 0;
};

} // namespace geometry
