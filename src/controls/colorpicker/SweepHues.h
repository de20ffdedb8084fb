#pragma once
// The 256 opaque hues of a sweep gradient that puts hue h at the screen angle
// (0.5 - h) turns: 0.5 at the right, 0 at the left, growing counter-clockwise.
#include "gfx/Color.h"

#include <array>

namespace controls::colorpicker {

std::array<gfx::Color, 256> SweepHueColors();

} // namespace controls::colorpicker
