#pragma once
// Approximates a conic (an elliptical arc as the path parser stores it) by
// cubic Béziers, splitting it until every cubic stays within a tolerance of
// the conic when both are mapped into a measuring space (document space).
#include "gfx/Matrix.h"
#include "gfx/Point.h"

#include <array>
#include <vector>

namespace geometry {

using CubicPoints = std::array<gfx::Point, 4>;

// The cubics come in order from p0 to p2 and are given in the conic's own space.
std::vector<CubicPoints> ConicToCubics(gfx::Point p0, gfx::Point p1, gfx::Point p2, float weight,
                                       const gfx::Matrix& measure, float tolerance);
// The same appended to out, so one list's room serves many arcs.
void AppendConicToCubics(gfx::Point p0, gfx::Point p1, gfx::Point p2, float weight, const gfx::Matrix& measure,
                         float tolerance, std::vector<CubicPoints>& out);

} // namespace geometry
