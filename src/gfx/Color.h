#pragma once
#include <cstdint>

namespace gfx {

// Unpremultiplied 0xAARRGGBB.
using Color = std::uint32_t;

constexpr Color colorARGB(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (Color(a & 0xFF) << 24) | (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}
constexpr unsigned colorGetA(Color c) { return (c >> 24) & 0xFF; }
constexpr unsigned colorGetR(Color c) { return (c >> 16) & 0xFF; }
constexpr unsigned colorGetG(Color c) { return (c >> 8) & 0xFF; }
constexpr unsigned colorGetB(Color c) { return c & 0xFF; }
constexpr Color colorSetA(Color c, unsigned a) { return (c & 0x00FFFFFFu) | (Color(a & 0xFF) << 24); }

constexpr Color kColorBlack = 0xFF000000u;
constexpr Color kColorWhite = 0xFFFFFFFFu;
constexpr Color kColorTransparent = 0x00000000u;

} // namespace gfx
