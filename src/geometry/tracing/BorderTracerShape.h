#pragma once
// One traced shape: its SVG path data, its contours (outline first, then the
// holes) as (x, y, corner) triples, and the fill rule the path data needs.
#include "geometry/tracing/BorderTracerFillRule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace geometry {

struct BorderTracerContourPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t corner = 0; // 1 = corner

    friend bool operator==(const BorderTracerContourPoint&, const BorderTracerContourPoint&) = default;
};

using BorderTracerContour = std::vector<BorderTracerContourPoint>;

struct BorderTracerShape {
    std::string pathData;
    std::vector<BorderTracerContour> contours;
    BorderTracerFillRule fillRule = BorderTracerFillRule::evenodd;
};

} // namespace geometry
