#pragma once
// The channel functions the slider pickers build their tracks from. Each new
// colour keeps the other channels and the alpha.
#include "controls/colorpicker/ColorF.h"
#include "gfx/Paint.h"
#include "gfx/Point.h"

namespace controls::colorpicker {

struct SliderFunctionsRGB {
    static float NewValueR(const ColorF& color) { return color.R(); }
    static float NewValueG(const ColorF& color) { return color.G(); }
    static float NewValueB(const ColorF& color) { return color.B(); }
    static bool IsSelectedColorChanged(const ColorF&) { return true; }
    static ColorF GetNewColorR(float newValue, const ColorF& oldColor);
    static ColorF GetNewColorG(float newValue, const ColorF& oldColor);
    static ColorF GetNewColorB(float newValue, const ColorF& oldColor);
    static gfx::Paint GetPaintR(const ColorF& color, gfx::Point start, gfx::Point end);
    static gfx::Paint GetPaintG(const ColorF& color, gfx::Point start, gfx::Point end);
    static gfx::Paint GetPaintB(const ColorF& color, gfx::Point start, gfx::Point end);
};

struct SliderFunctionsHSL {
    static float NewValueH(const ColorF& color) { return color.Hue(); }
    static float NewValueS(const ColorF& color) { return color.Saturation(); }
    static float NewValueL(const ColorF& color) { return color.Luminosity(); }
    static bool IsSelectedColorChangedH(const ColorF&) { return true; }
    static bool IsSelectedColorChangedS(const ColorF&) { return true; }
    static bool IsSelectedColorChangedL(const ColorF&) { return true; }
    static ColorF GetNewColorH(float newValue, const ColorF& oldColor);
    static ColorF GetNewColorS(float newValue, const ColorF& oldColor);
    static ColorF GetNewColorL(float newValue, const ColorF& oldColor);
    // The full spectrum whatever the colour.
    static gfx::Paint GetPaintH(const ColorF& color, gfx::Point start, gfx::Point end);
    static gfx::Paint GetPaintS(const ColorF& color, gfx::Point start, gfx::Point end);
    static gfx::Paint GetPaintL(const ColorF& color, gfx::Point start, gfx::Point end);
};

struct SliderFunctionsAlpha {
    static float NewValueAlpha(const ColorF& color) { return color.A(); }
    static bool IsSelectedColorChangedAlpha(const ColorF&) { return true; }
    static ColorF GetNewColorAlpha(float newValue, const ColorF& oldColor);
    static gfx::Paint GetPaintAlpha(const ColorF& color, gfx::Point start, gfx::Point end);
};

} // namespace controls::colorpicker
