#pragma once
// Boolean operations on paths.
#include "gfx/Path.h"

#include <optional>

namespace gfx {

// The union of the areas a and b fill, each read under its own fill type. The
// result has no overlaps and its holes wind opposite to their outer contours,
// so it fills the same under both fill rules; curves are kept where the exact
// method succeeds, else the outline is flattened within 0.01 unit. Open
// contours count as closed. A union with an empty path gives the other
// operand in that form. None only for input no method handles (non-finite
// coordinates or weights, coordinates beyond the polygon clipper's range).
std::optional<Path> unionOp(const Path& a, const Path& b);

} // namespace gfx
