#pragma once
// Colours with an opacity become ARGB with alpha = trunc(opacity * 255); the
// opacity is clamped to 0..1 first so a stray file value cannot wrap around.
#include "document/CraftingDocumentRGB.h"
#include "gfx/Paint.h"

namespace geometry {

inline unsigned AlphaFromOpacity(float opacity) {
    if (!(opacity > 0)) return 0; // NaN included
    if (opacity >= 1) return 255;
    return static_cast<unsigned>(opacity * 255);
}

inline gfx::Color ColorWithOpacity(document::CraftingDocumentRGB rgb, float opacity) {
    return gfx::colorARGB(AlphaFromOpacity(opacity), rgb.r, rgb.g, rgb.b);
}

} // namespace geometry
