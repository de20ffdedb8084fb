#pragma once
// The bounding-rectangle tracer behind the common tracer interface.
#include "geometry/tracing/IBorderTracer.h"

namespace geometry {

class BorderTracer : public IBorderTracer {
public:
    static BorderTracer Create() { return BorderTracer(); }
    std::vector<BorderTracerShape> Convert01BitmapToPathEdges(std::span<const std::uint8_t> bitmap, int width,
                                                              int height, int leastPointsNeedsForHole) override;
};

} // namespace geometry
