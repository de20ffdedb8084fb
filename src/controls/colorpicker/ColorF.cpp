#include "controls/colorpicker/ColorF.h"

#include "core/InvariantNumber.h"

#include <algorithm>
#include <cmath>

namespace controls::colorpicker {

namespace {

float clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

float hueToChannel(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.f / 3) return p + (q - p) * (2.f / 3 - t) * 6;
    return p;
}

unsigned byteHalfToEven(float channel) { return static_cast<unsigned>(std::nearbyint(double(channel) * 255.0)); }

} // namespace

ColorF ColorF::FromRgba(float r, float g, float b, float a) {
    ColorF c = ColorF().WithAlpha(a);
    c.m_r = clamp01(r);
    c.m_g = clamp01(g);
    c.m_b = clamp01(b);
    const float max = std::max({c.m_r, c.m_g, c.m_b}), min = std::min({c.m_r, c.m_g, c.m_b});
    c.m_l = (max + min) / 2;
    if (max == min) return c; // grey or black: hue and saturation 0
    const float d = max - min;
    c.m_s = c.m_l > 0.5f ? d / (2 - max - min) : d / (max + min);
    float h;
    if (max == c.m_r)
        h = (c.m_g - c.m_b) / d + (c.m_g < c.m_b ? 6 : 0);
    else if (max == c.m_g)
        h = (c.m_b - c.m_r) / d + 2;
    else
        h = (c.m_r - c.m_g) / d + 4;
    c.m_h = h / 6;
    return c;
}

ColorF ColorF::FromHsla(float hue, float saturation, float luminosity, float a) {
    ColorF c = ColorF().WithAlpha(a);
    c.m_h = clamp01(hue);
    c.m_s = clamp01(saturation);
    c.m_l = clamp01(luminosity);
    if (c.m_s == 0) {
        c.m_r = c.m_g = c.m_b = c.m_l;
        return c;
    }
    const float q = c.m_l < 0.5f ? c.m_l * (1 + c.m_s) : c.m_l + c.m_s - c.m_l * c.m_s;
    const float p = 2 * c.m_l - q;
    c.m_r = clamp01(hueToChannel(p, q, c.m_h + 1.f / 3));
    c.m_g = clamp01(hueToChannel(p, q, c.m_h));
    c.m_b = clamp01(hueToChannel(p, q, c.m_h - 1.f / 3));
    return c;
}

ColorF ColorF::FromHsva(float hue, float saturation, float value, float a) {
    const float h = clamp01(hue), s = clamp01(saturation), v = clamp01(value);
    const float h6 = (h >= 1 ? 0 : h) * 6;
    const int sector = static_cast<int>(std::floor(h6));
    const float f = h6 - static_cast<float>(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return FromRgba(v, t, p, a);
    case 1: return FromRgba(q, v, p, a);
    case 2: return FromRgba(p, v, t, a);
    case 3: return FromRgba(p, q, v, a);
    case 4: return FromRgba(t, p, v, a);
    default: return FromRgba(v, p, q, a);
    }
}

ColorF ColorF::FromCanvasColor(gfx::Color color) {
    return FromRgba(float(gfx::colorGetR(color)) / 255, float(gfx::colorGetG(color)) / 255,
                    float(gfx::colorGetB(color)) / 255, float(gfx::colorGetA(color)) / 255);
}

ColorF ColorF::WithAlpha(float a) const {
    ColorF c = *this;
    c.m_unset = false;
    c.m_a = clamp01(a);
    return c;
}

gfx::Color ColorF::ToCanvasColor() const {
    const auto byte = [](float v) { return static_cast<unsigned>(v * 255); };
    return gfx::colorARGB(byte(m_a), byte(m_r), byte(m_g), byte(m_b));
}

ColorF::Hsv ColorF::ToHsv() const {
    const unsigned r = byteHalfToEven(m_r), g = byteHalfToEven(m_g), b = byteHalfToEven(m_b);
    const unsigned max = std::max({r, g, b}), min = std::min({r, g, b});
    Hsv hsv;
    hsv.hue = m_h;
    hsv.value = static_cast<float>(max / 255.0);
    hsv.saturation = max == 0 ? 0.f : static_cast<float>(1.0 - double(min) / double(max));
    return hsv;
}

QString ColorF::ToString() const {
    if (m_unset) return QStringLiteral("[ColorF: unset]");
    const auto f = [](float v) { return QString::fromStdString(core::formatFloat(v)); };
    return QStringLiteral("[ColorF: A=%1, R=%2, G=%3, B=%4, Hue=%5, Saturation=%6, Luminosity=%7]")
        .arg(f(m_a), f(m_r), f(m_g), f(m_b), f(m_h), f(m_s), f(m_l));
}

} // namespace controls::colorpicker
