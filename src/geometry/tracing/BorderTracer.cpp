#include "geometry/tracing/BorderTracer.h"

#include "geometry/tracing/BorderTracerAlgorithmSimple.h"

namespace geometry {

std::vector<BorderTracerShape> BorderTracer::Convert01BitmapToPathEdges(std::span<const std::uint8_t> bitmap,
                                                                        int width, int height,
                                                                        int leastPointsNeedsForHole) {
    BorderTracerAlgorithmSimple simple;
    return simple.Convert01BitmapToPathEdges(bitmap, width, height, leastPointsNeedsForHole);
}

} // namespace geometry
