#pragma once
// What the program and its SVG drawing child say to each other over their
// pipes. Both ends are built from the same source on the same machine, so the
// numbers travel in the machine's own byte order.
#include <cstdint>

namespace gfx::svgdraw {

inline constexpr char kRequestMagic[8] = {'S', 'W', 'S', 'V', 'G', 'D', 'R', '1'};

// Followed by `textBytes` bytes of SVG text.
struct Request {
    char magic[8];
    std::uint32_t pixelsX;
    std::uint32_t pixelsY;
    double viewportWidth;
    double viewportHeight;
    // The painter's transform, row by row (m11 m12 m13 m21 m22 m23 m31 m32 m33).
    double transform[9];
    std::uint64_t textBytes;
};

// Followed by pixelsX * pixelsY ARGB32 premultiplied pixels, row by row.
struct Reply {
    std::uint32_t pixelsX;
    std::uint32_t pixelsY;
};

// How the child ends when it drew nothing.
enum ExitCode : int {
    kDrawn = 0,
    kBadRequest = 2,
    kUnreadable = 3,
    kOutOfMemory = 4,
};

// The largest raster either end accepts, on the longer side.
inline constexpr std::uint32_t kMaxPixelSide = 8192;
// The largest SVG text the child takes.
inline constexpr std::uint64_t kMaxTextBytes = 1ull << 30;

} // namespace gfx::svgdraw
