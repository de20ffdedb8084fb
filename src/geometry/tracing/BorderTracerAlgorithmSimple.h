#pragma once
// Answers the bounding rectangle of the pixels that hold exactly 1.
#include "geometry/tracing/IBorderTracer.h"

namespace geometry {

class BorderTracerAlgorithmSimple : public IBorderTracer {
public:
    std::vector<BorderTracerShape> Convert01BitmapToPathEdges(std::span<const std::uint8_t> bitmap, int width,
                                                              int height, int leastPointsNeedsForHole) override;
};

} // namespace geometry
