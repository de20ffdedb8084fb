#include "gfx/codecs/Orientation.h"

#include <cstring>

namespace gfx::codecs {

namespace {

struct SourcePoint {
    int x;
    int y;
};

// Which stored pixel shows at (x, y) of the upright picture; w and h are the
// stored size.
SourcePoint sourceOf(int orientation, int x, int y, int w, int h) {
    switch (orientation) {
    case 2: return {w - 1 - x, y};         // mirrored horizontally
    case 3: return {w - 1 - x, h - 1 - y}; // turned 180 degrees
    case 4: return {x, h - 1 - y};         // mirrored vertically
    case 5: return {y, x};                 // transposed
    case 6: return {y, h - 1 - x};         // needs a quarter turn clockwise
    case 7: return {w - 1 - y, h - 1 - x}; // transversed
    case 8: return {w - 1 - y, x};         // needs a quarter turn anticlockwise
    default: return {x, y};
    }
}

} // namespace

Bitmap applyOrientation(const Bitmap& stored, int orientation) {
    if (orientation < 2 || orientation > 8 || stored.isNull())
        return stored;
    const int w = stored.width();
    const int h = stored.height();
    const bool swaps = orientation >= 5;
    Bitmap upright;
    if (!upright.allocate(swaps ? h : w, swaps ? w : h, stored.colorType()))
        return {};
    const std::uint8_t* src = stored.pixels();
    const std::size_t srcStride = stored.rowBytes();
    std::uint8_t* dst = upright.pixels();
    const std::size_t dstStride = upright.rowBytes();
    for (int y = 0; y < upright.height(); ++y) {
        std::uint8_t* row = dst + std::size_t(y) * dstStride;
        for (int x = 0; x < upright.width(); ++x) {
            const SourcePoint s = sourceOf(orientation, x, y, w, h);
            std::memcpy(row + std::size_t(x) * 4, src + std::size_t(s.y) * srcStride + std::size_t(s.x) * 4, 4);
        }
    }
    return upright;
}

} // namespace gfx::codecs
