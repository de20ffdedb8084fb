#pragma once
// The robust polygon path: regions flattened and united by Clipper. Internal to gfx.
#include "gfx/Path.h"

#include <2geom/pathvector.h>

#include <optional>

namespace gfx::pathops {

// The union of a's region under ruleA and b's under ruleB (either may be
// empty), as a normalised region of straight lines. Curves are flattened within
// 0.01 unit, finer for small shapes. None when Clipper refuses the input.
std::optional<Geom::PathVector> clipperUnion(const Geom::PathVector& a, FillType ruleA, const Geom::PathVector& b,
                                             FillType ruleB);

} // namespace gfx::pathops
