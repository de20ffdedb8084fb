#include "gfx/codecs/RgbaPixels.h"

#include <cstring>

namespace gfx::codecs {

void premultiplyRow(std::uint8_t* p, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[c] = std::uint8_t((p[c] * a + 127) / 255);
    }
}

namespace {

std::uint8_t unpremultiply(unsigned c, unsigned a) {
    const unsigned v = a == 0 ? 0 : (c * 255u + a / 2) / a;
    return std::uint8_t(v > 255 ? 255 : v);
}

} // namespace

void unpremultiplyRow(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        const unsigned a = in[3];
        for (int c = 0; c < 3; ++c) out[c] = unpremultiply(in[c], a);
        out[3] = std::uint8_t(a);
    }
}

void unpremultiplyArgbRow(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        std::uint32_t word;
        std::memcpy(&word, in, 4);
        const unsigned a = word >> 24;
        out[0] = unpremultiply((word >> 16) & 0xFF, a);
        out[1] = unpremultiply((word >> 8) & 0xFF, a);
        out[2] = unpremultiply(word & 0xFF, a);
        out[3] = std::uint8_t(a);
    }
}

} // namespace gfx::codecs
