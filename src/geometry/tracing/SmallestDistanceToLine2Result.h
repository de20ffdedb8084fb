#pragma once

namespace geometry {

// Distance of a point from the infinite line through two points, and where its
// foot lies along the segment (0 at the first end, 1 at the second).
struct SmallestDistanceToLine2Result {
    double distance = 0;
    double alongLine = 0;

    // The segment's ends widened by 2^-20 so that feet on an end count as on it.
    bool IsAlongLine() const { return alongLine >= -9.5367431640625e-7 && alongLine <= 1.0000009536743164; }
};

} // namespace geometry
