#pragma once
// Rewriting SVG path data into the moves, lines and cubics that cut paths
// are made of.
#include "gfx/Point.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace geometry::PathElementHelpers {

// Arcs become cubics within this distance (source units).
inline constexpr float kArcTolerance = 0.001f;

// Every segment with its own command letter, quadratics and arcs as cubics;
// an open subpath ending within 0.1 of its start is closed. None when the
// data does not parse.
std::optional<std::string> CleanupSvgPathDataOrReject(std::string_view svgPathDataSource);
// The cubic with the quadratic's shape (control points two thirds of the way).
void QuadAsCubic(const gfx::Point ptsQuad3[3], std::array<gfx::Point, 4>& ptsCubic);
// "x,y " as the path data writers here put it.
void AppendPoint(std::string& out, gfx::Point p);

} // namespace geometry::PathElementHelpers
