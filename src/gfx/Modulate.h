#pragma once
// The modulate blend of a solid colour over a bitmap: every premultiplied
// channel, alpha included, multiplied by the colour's premultiplied channel.
// Transparent pixels stay transparent (QPainter's Multiply would paint the
// colour into them).
#include "gfx/Bitmap.h"
#include "gfx/Color.h"

namespace gfx {

// a x b / 255, rounded to nearest.
constexpr unsigned mulDiv255Round(unsigned a, unsigned b) {
    const unsigned p = a * b + 128;
    return (p + (p >> 8)) >> 8;
}

// False, changing nothing, for a bitmap that is not premultiplied
// (RGBA8888Premul or ARGB32Premul).
bool modulate(Bitmap& bitmap, Color color);

} // namespace gfx
