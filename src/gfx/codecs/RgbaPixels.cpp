#include "gfx/codecs/RgbaPixels.h"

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

void unpremultiplyRow(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        const unsigned a = in[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned v = a == 0 ? 0 : (in[c] * 255u + a / 2) / a;
            out[c] = std::uint8_t(v > 255 ? 255 : v);
        }
        out[3] = std::uint8_t(a);
    }
}

} // namespace gfx::codecs
