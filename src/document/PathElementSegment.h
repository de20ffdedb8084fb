#pragma once
// One move, line or cubic of a path's geometry, as the plot generator reads it.
#include "gfx/Point.h"

#include <array>
#include <cstdint>

namespace document {

enum class PathElementSegmentType : std::int32_t { moveTo = 0, lineTo = 1, cubicBezierTo = 2 };

struct PathElementSegment {
    PathElementSegmentType type = PathElementSegmentType::moveTo;
    // moveTo: [0] the contour start; lineTo: [0] start, [1] end;
    // cubicBezierTo: start, first control, second control, end. Unnamed entries are 0.
    std::array<gfx::Point, 4> points4{};

    friend bool operator==(const PathElementSegment&, const PathElementSegment&) = default;
};

} // namespace document
