#pragma once
// The drawing of the circular progress ring, in surface pixels: a progress arc
// on the surface's oval inset by half a stroke, from the top clockwise; a
// filled disc of radius R - s; an outer ring of radius R stroked s wide, with
// R = min(w, h) / 2 and s the stroke width. The ring covers the arc's outer
// half, so on a square surface the arc shows as the band from R - s to R - s/2.
#include "gfx/Canvas.h"
#include "gfx/Paint.h"

namespace controls {

struct ProgressRingLook {
    double progress = 0; // 1 is the full turn; more closes the arc, less than 0 runs anticlockwise
    gfx::Color progressColor = 0xFF0000FFu;
    gfx::Color ringBaseColor = 0xFF808080u;
    gfx::Color ringProgressColor = 0xFF0000FFu;
    float strokeWidth = 10;
};

// Clears the canvas to transparent first.
void DrawProgressRing(gfx::Canvas& canvas, int width, int height, const ProgressRingLook& look);

} // namespace controls
