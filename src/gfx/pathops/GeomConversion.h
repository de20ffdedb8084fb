#pragma once
// Conversion between gfx paths and lib2geom path vectors. Internal to gfx.
#include "gfx/Path.h"

#include <2geom/pathvector.h>

#include <optional>

namespace gfx::pathops {

// Every contour becomes a closed lib2geom path (open contours are read as
// filled, like a fill would); conics become quads. Zero-length segments and
// contours without segments are dropped. None for non-finite input.
std::optional<Geom::PathVector> toGeom(const Path& path);

// Lines, quads and cubics back to a path with every contour closed. None when a
// curve is of another kind or a point leaves float range.
std::optional<Path> fromGeom(const Geom::PathVector& paths, FillType fillType);

} // namespace gfx::pathops
