#pragma once
#include "gfx/codecs/BitmapDecode.h"

namespace gfx::codecs {

// Any PNG (palette, grey, 16-bit, interlaced) as RGBA8888 of the given type
// (premultiplied or not). headerOnly stops before the pixels and gives the
// stored size.
BitmapDecode decodePng(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels, ColorType type,
                        bool headerOnly = false);

} // namespace gfx::codecs
