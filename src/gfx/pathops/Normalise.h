#pragma once
// Resolving a path's own overlaps under its fill type. Internal to gfx.
#include "gfx/Path.h"

#include <2geom/pathvector.h>

#include <optional>

namespace gfx::pathops {

// The region the contours fill under the rule, normalised (see FillRegion.h).
// Curves are kept unless contours cross in a way only the polygon fallback
// resolves. None when no method can handle the input.
std::optional<Geom::PathVector> normalise(const Geom::PathVector& paths, FillType rule);

} // namespace gfx::pathops
