#pragma once
#include "gfx/codecs/BitmapDecode.h"

namespace gfx::codecs {

// Baseline or progressive JPEG (grey, YCbCr, CMYK) as opaque RGBA8888 of the
// given type, turned upright by its EXIF orientation.
BitmapDecode decodeJpeg(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels, ColorType type);

} // namespace gfx::codecs
