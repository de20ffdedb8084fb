#pragma once
#include "gfx/codecs/BitmapDecode.h"

namespace gfx::codecs {

// Any PNG (palette, grey, 16-bit, interlaced) as RGBA8888 of the given type
// (premultiplied or not), decoded row by row into the bitmap. headerOnly
// stops before the pixels and gives the stored size.
BitmapDecode decodePng(ByteSource& source, std::uint64_t maxPixels, ColorType type, bool headerOnly = false);

} // namespace gfx::codecs
