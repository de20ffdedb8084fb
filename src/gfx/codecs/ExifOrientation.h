#pragma once
// The orientation tag (0x0112) of an Exif block, as found in a JPEG APP1 segment.
#include <cstdint>
#include <span>

namespace gfx::codecs {

// 1 (as stored) .. 8, following the TIFF orientation values; 1 when the block
// is not Exif, is malformed or has no valid tag.
int exifOrientation(std::span<const std::uint8_t> app1Payload);

} // namespace gfx::codecs
