#pragma once
// JPEG files (baseline, 4:2:0, libjpeg) from bitmaps and images. JPEG has no
// alpha: translucent pixels are written as if drawn over black.
#include "gfx/Bitmap.h"
#include "gfx/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gfx::JpegEncoder {

// None for a null image, a quality outside 0..100 or a libjpeg failure.
std::optional<std::vector<std::uint8_t>> encode(const Image& image, int quality);
std::optional<std::vector<std::uint8_t>> encode(const Bitmap& bitmap, int quality);

} // namespace gfx::JpegEncoder
