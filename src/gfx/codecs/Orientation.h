#pragma once
// Turning a decoded picture upright by its EXIF orientation (1..8).
#include "gfx/Bitmap.h"

namespace gfx::codecs {

// A new bitmap of 4-byte pixels as it should be shown; the width and height
// swap for orientations 5 to 8. The bitmap itself for orientation 1 or an
// unknown value; a null bitmap when the new one cannot be allocated.
Bitmap applyOrientation(const Bitmap& stored, int orientation);

} // namespace gfx::codecs
