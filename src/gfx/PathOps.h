#pragma once
// Boolean operations on paths.
#include "gfx/Path.h"

#include <optional>
#include <span>

namespace gfx {

// The union of the areas a and b fill, each read under its own fill type. The
// result has no overlaps and its holes wind opposite to their outer contours,
// so it fills the same under both fill rules; curves are kept where the exact
// method succeeds, else the outline is flattened within 0.01 unit. Open
// contours count as closed. A union with an empty path gives the other
// operand in that form. None only for input no method handles (non-finite
// coordinates or weights, coordinates beyond the polygon clipper's range), or
// when the module that does the work cannot be loaded (logged on first use).
std::optional<Path> unionOp(const Path& a, const Path& b);

// The union of all the paths' areas, each under its own fill type, in the
// form unionOp gives. Paths without curves are united in one sweep; a path
// with curves is then united with that result as by unionOp.
std::optional<Path> unionOp(std::span<const Path> paths);

} // namespace gfx
