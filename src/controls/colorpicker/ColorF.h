#pragma once
// The colour value every picker works in: red, green, blue, alpha and hue,
// saturation, luminosity as single-precision fractions 0..1, or unset.
// Equality is exact on every component, which is what ends the round trip
// between linked pickers; QColor (16-bit channels, grey hue -1) would not.
#include "gfx/Color.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace controls::colorpicker {

class ColorF {
    Q_GADGET
    QML_VALUE_TYPE(colorF)
    Q_PROPERTY(float r READ R CONSTANT)
    Q_PROPERTY(float g READ G CONSTANT)
    Q_PROPERTY(float b READ B CONSTANT)
    Q_PROPERTY(float a READ A CONSTANT)
    Q_PROPERTY(float hue READ Hue CONSTANT)
    Q_PROPERTY(float saturation READ Saturation CONSTANT)
    Q_PROPERTY(float luminosity READ Luminosity CONSTANT)
    Q_PROPERTY(bool isUnset READ IsUnset CONSTANT)
    // For showing the colour in QML (8 bits a channel, truncated).
    Q_PROPERTY(QColor color READ ToQColor CONSTANT)

public:
    struct Hsv {
        float hue = 0;
        float saturation = 0;
        float value = 0;
    };

    // Unset.
    ColorF() = default;
    // Components clamped to 0..1; hue, saturation and luminosity derived.
    static ColorF FromRgba(float r, float g, float b, float a = 1);
    // Components clamped to 0..1; red, green and blue as CSS hsl() gives them.
    static ColorF FromHsla(float hue, float saturation, float luminosity, float a = 1);
    // The standard HSV-to-RGB conversion, each component clamped to 0..1 first.
    static ColorF FromHsva(float hue, float saturation, float value, float a = 1);
    // Each 8-bit channel over 255.
    static ColorF FromCanvasColor(gfx::Color color);

    float R() const { return m_r; }
    float G() const { return m_g; }
    float B() const { return m_b; }
    float A() const { return m_a; }
    float Hue() const { return m_h; }
    float Saturation() const { return m_s; }
    float Luminosity() const { return m_l; }
    bool IsUnset() const { return m_unset; }

    ColorF WithAlpha(float a) const;
    // Each component times 255, truncated: 0.999 gives 254.
    gfx::Color ToCanvasColor() const;
    QColor ToQColor() const { return QColor::fromRgba(ToCanvasColor()); }
    // Hue from the HSL model; saturation and value from the channels rounded
    // to whole bytes, halves to even.
    Hsv ToHsv() const;
    QString ToString() const;

    friend bool operator==(const ColorF&, const ColorF&) = default;

private:
    float m_r = 0, m_g = 0, m_b = 0, m_a = 0;
    float m_h = 0, m_s = 0, m_l = 0;
    bool m_unset = true;
};

} // namespace controls::colorpicker

Q_DECLARE_METATYPE(controls::colorpicker::ColorF)
