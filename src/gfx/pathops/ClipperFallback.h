#pragma once
// The robust polygon path: regions flattened and united by Clipper. Internal to gfx.
#include "gfx/Path.h"

#include <2geom/pathvector.h>

#include <optional>
#include <span>

namespace gfx::pathops {

// The union of a's region under ruleA and b's under ruleB (either may be
// empty), as a normalised region of straight lines. Curves are flattened within
// 0.01 unit, finer for small shapes. None when Clipper refuses the input.
std::optional<Geom::PathVector> clipperUnion(const Geom::PathVector& a, FillType ruleA, const Geom::PathVector& b,
                                             FillType ruleB);

// True when the path has no curves: only moves, lines and closes.
bool isPolygon(const Path& path);

// The union of the regions the polygons fill, each read under its own fill
// type, in one sweep over all their contours rather than a union at a time.
// Each is first resolved alone (so that its outer contours count +1 and its
// holes cancel them), then the sum of them all is read as non-zero. The grid
// is a power of two below a billionth of the largest coordinate, far finer
// than single precision. None for non-finite points.
std::optional<Geom::PathVector> clipperUnionOfPolygons(std::span<const Path* const> polygons);

} // namespace gfx::pathops
