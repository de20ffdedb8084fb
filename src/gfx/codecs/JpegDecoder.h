#pragma once
#include "gfx/codecs/BitmapDecode.h"

namespace gfx::codecs {

// Baseline or progressive JPEG (grey, YCbCr, CMYK) as opaque RGBA8888 of the
// given type, turned upright by its EXIF orientation. headerOnly stops before
// the pixels and gives the stored size.
BitmapDecode decodeJpeg(ByteSource& source, std::uint64_t maxPixels, ColorType type, bool headerOnly = false);

} // namespace gfx::codecs
