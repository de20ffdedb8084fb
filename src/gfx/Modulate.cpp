#include "gfx/Modulate.h"

#include <array>
#include <bit>

namespace gfx {

bool modulate(Bitmap& bitmap, Color color) {
    const ColorType type = bitmap.colorType();
    if (type != ColorType::RGBA8888Premul && type != ColorType::ARGB32Premul) return false;
    const unsigned a = colorGetA(color);
    const unsigned r = mulDiv255Round(colorGetR(color), a);
    const unsigned g = mulDiv255Round(colorGetG(color), a);
    const unsigned b = mulDiv255Round(colorGetB(color), a);
    // Factors in the bitmap's byte order.
    std::array<unsigned, 4> f{r, g, b, a};
    if (type == ColorType::ARGB32Premul)
        f = std::endian::native == std::endian::little ? std::array<unsigned, 4>{b, g, r, a}
                                                       : std::array<unsigned, 4>{a, r, g, b};
    // A lookup table per channel: one multiply per byte otherwise.
    std::array<std::array<std::uint8_t, 256>, 4> table{};
    for (std::size_t c = 0; c < 4; ++c)
        for (unsigned v = 0; v < 256; ++v) table[c][v] = std::uint8_t(mulDiv255Round(v, f[c]));
    const int width = bitmap.width();
    const int height = bitmap.height();
    std::uint8_t* rows = bitmap.pixels();
    const std::size_t stride = bitmap.rowBytes();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = rows + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            p[0] = table[0][p[0]];
            p[1] = table[1][p[1]];
            p[2] = table[2][p[2]];
            p[3] = table[3][p[3]];
        }
    }
    return true;
}

} // namespace gfx
