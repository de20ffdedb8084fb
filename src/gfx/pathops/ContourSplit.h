#pragma once
// Sorting a path's contours by where they lie. Internal to gfx.
#include "gfx/Path.h"
#include "gfx/Rect.h"

#include <optional>

namespace gfx::pathops {

// Appends each contour of path to meeting when the box of its points meets
// box, else to apart. Without a box every contour goes to apart.
void splitContours(const Path& path, const std::optional<Rect>& box, Path& apart, Path& meeting);

} // namespace gfx::pathops
