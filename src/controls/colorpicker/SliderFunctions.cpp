#include "controls/colorpicker/SliderFunctions.h"

#include "gfx/Shader.h"

#include <vector>

namespace controls::colorpicker {

namespace {

// Round-capped, antialiased stroke with a clamped linear gradient.
gfx::Paint trackPaint(gfx::Point start, gfx::Point end, std::vector<gfx::Color> colors,
                      std::vector<float> positions = {}) {
    gfx::Paint paint(gfx::kColorBlack);
    paint.setAntiAlias(true);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeCap(gfx::Paint::Cap::Round);
    paint.setStrokeJoin(gfx::Paint::Join::Round);
    if (positions.empty() && colors.size() == 2) positions = {0, 1};
    paint.setShader(gfx::Shader::makeLinear(start, end, std::move(colors), std::move(positions)));
    return paint;
}

gfx::Color rgb(float r, float g, float b) { return ColorF::FromRgba(r, g, b, 1).ToCanvasColor(); }
gfx::Color hsl(float h, float s, float l) { return ColorF::FromHsla(h, s, l, 1).ToCanvasColor(); }

} // namespace

ColorF SliderFunctionsRGB::GetNewColorR(float v, const ColorF& c) { return ColorF::FromRgba(v, c.G(), c.B(), c.A()); }
ColorF SliderFunctionsRGB::GetNewColorG(float v, const ColorF& c) { return ColorF::FromRgba(c.R(), v, c.B(), c.A()); }
ColorF SliderFunctionsRGB::GetNewColorB(float v, const ColorF& c) { return ColorF::FromRgba(c.R(), c.G(), v, c.A()); }

gfx::Paint SliderFunctionsRGB::GetPaintR(const ColorF& c, gfx::Point start, gfx::Point end) {
    return trackPaint(start, end, {rgb(0, c.G(), c.B()), rgb(1, c.G(), c.B())});
}
gfx::Paint SliderFunctionsRGB::GetPaintG(const ColorF& c, gfx::Point start, gfx::Point end) {
    return trackPaint(start, end, {rgb(c.R(), 0, c.B()), rgb(c.R(), 1, c.B())});
}
gfx::Paint SliderFunctionsRGB::GetPaintB(const ColorF& c, gfx::Point start, gfx::Point end) {
    return trackPaint(start, end, {rgb(c.R(), c.G(), 0), rgb(c.R(), c.G(), 1)});
}

ColorF SliderFunctionsHSL::GetNewColorH(float v, const ColorF& c) {
    return ColorF::FromHsla(v, c.Saturation(), c.Luminosity(), c.A());
}
ColorF SliderFunctionsHSL::GetNewColorS(float v, const ColorF& c) {
    return ColorF::FromHsla(c.Hue(), v, c.Luminosity(), c.A());
}
ColorF SliderFunctionsHSL::GetNewColorL(float v, const ColorF& c) {
    return ColorF::FromHsla(c.Hue(), c.Saturation(), v, c.A());
}

gfx::Paint SliderFunctionsHSL::GetPaintH(const ColorF&, gfx::Point start, gfx::Point end) {
    std::vector<gfx::Color> colors(256);
    std::vector<float> positions(256);
    for (int i = 0; i < 256; ++i) {
        const float at = static_cast<float>(i) / 255;
        colors[static_cast<std::size_t>(i)] = hsl(at, 1, 0.5f);
        positions[static_cast<std::size_t>(i)] = at;
    }
    return trackPaint(start, end, std::move(colors), std::move(positions));
}
gfx::Paint SliderFunctionsHSL::GetPaintS(const ColorF& c, gfx::Point start, gfx::Point end) {
    return trackPaint(start, end, {hsl(c.Hue(), 0, c.Luminosity()), hsl(c.Hue(), 1, c.Luminosity())});
}
gfx::Paint SliderFunctionsHSL::GetPaintL(const ColorF& c, gfx::Point start, gfx::Point end) {
    return trackPaint(start, end,
                      {hsl(c.Hue(), c.Saturation(), 0), hsl(c.Hue(), c.Saturation(), 0.5f),
                       hsl(c.Hue(), c.Saturation(), 1)},
                      {0, 0.5f, 1});
}

ColorF SliderFunctionsAlpha::GetNewColorAlpha(float v, const ColorF& c) {
    // WithAlpha keeps the hue of a grey too.
    return c.WithAlpha(v);
}
gfx::Paint SliderFunctionsAlpha::GetPaintAlpha(const ColorF& c, gfx::Point start, gfx::Point end) {
    return trackPaint(start, end,
                      {ColorF::FromRgba(c.R(), c.G(), c.B(), 0).ToCanvasColor(),
                       ColorF::FromRgba(c.R(), c.G(), c.B(), 1).ToCanvasColor()});
}

} // namespace controls::colorpicker
