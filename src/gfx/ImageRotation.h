#pragma once
// Turning a picture by any angle.
#include "gfx/Image.h"

namespace gfx::ImageRotation {

// The image turned clockwise on screen by `degrees` about its centre, on a
// transparent canvas just large enough for the turned picture (ARGB32Premul,
// sampled bilinearly). Null for a null image, a non-finite angle or a canvas
// that cannot be allocated.
Image rotate(const Image& image, float degrees);

} // namespace gfx::ImageRotation
