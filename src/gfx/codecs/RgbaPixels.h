#pragma once
// Alpha conversions of 8-bit R, G, B, A pixel rows, shared by decoders and the encoder.
#include <cstddef>
#include <cstdint>

namespace gfx::codecs {

void premultiplyRow(std::uint8_t* rgba, std::size_t pixels);
// Exact inverse of premultiplyRow up to rounding; transparent pixels become 0, 0, 0, 0.
void unpremultiplyRow(const std::uint8_t* premulRgba, std::uint8_t* out, std::size_t pixels);
// The same for premultiplied 0xAARRGGBB words, written out as R, G, B, A bytes.
void unpremultiplyArgbRow(const std::uint8_t* premulArgbWords, std::uint8_t* outRgba, std::size_t pixels);

} // namespace gfx::codecs
