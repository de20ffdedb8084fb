// The pickers' colour value and polar points: conversions both ways, bytes
// for the canvas and for HSV, clamping, greys, equality, text forms.
#include "controls/colorpicker/ColorF.h"
#include "controls/colorpicker/PolarPoint.h"

#include <gtest/gtest.h>

#include <numbers>

using controls::colorpicker::ColorF;
using controls::colorpicker::PolarPoint;

namespace {

constexpr float kPiF = std::numbers::pi_v<float>;

struct Channels {
    float r, g, b, a, h, s, l;
};

void expectChannels(const ColorF& c, const Channels& e) {
    EXPECT_FALSE(c.IsUnset());
    EXPECT_NEAR(c.R(), e.r, 1e-6);
    EXPECT_NEAR(c.G(), e.g, 1e-6);
    EXPECT_NEAR(c.B(), e.b, 1e-6);
    EXPECT_FLOAT_EQ(c.A(), e.a);
    EXPECT_NEAR(c.Hue(), e.h, 1e-6);
    EXPECT_NEAR(c.Saturation(), e.s, 1e-6);
    EXPECT_NEAR(c.Luminosity(), e.l, 1e-6);
}

} // namespace

TEST(ColorF, BuiltFromEachModelWithClamping) {
    struct Case {
        const char* name;
        ColorF color;
        Channels expected;
    };
    const Case cases[] = {
        {"mid grey from HSL", ColorF::FromHsla(0, 0, 0.5f), {0.5f, 0.5f, 0.5f, 1, 0, 0, 0.5f}},
        {"red", ColorF::FromRgba(1, 0, 0), {1, 0, 0, 1, 0, 1, 0.5f}},
        {"black", ColorF::FromRgba(0, 0, 0), {0, 0, 0, 1, 0, 0, 0}},
        {"white", ColorF::FromRgba(1, 1, 1, 0.25f), {1, 1, 1, 0.25f, 0, 0, 1}},
        {"blue-ish from RGB", ColorF::FromRgba(0.2f, 0.4f, 0.6f), {0.2f, 0.4f, 0.6f, 1, 7.f / 12, 0.5f, 0.4f}},
        {"magenta side, hue wraps below red", ColorF::FromRgba(1, 0, 0.5f), {1, 0, 0.5f, 1, 11.f / 12, 1, 0.5f}},
        {"green from HSL", ColorF::FromHsla(1.f / 3, 1, 0.5f), {0, 1, 0, 1, 1.f / 3, 1, 0.5f}},
        {"light blue from HSL", ColorF::FromHsla(2.f / 3, 1, 0.75f), {0.5f, 0.5f, 1, 1, 2.f / 3, 1, 0.75f}},
        {"hue 1 is red", ColorF::FromHsla(1, 1, 0.5f), {1, 0, 0, 1, 1, 1, 0.5f}},
        {"RGB clamped", ColorF::FromRgba(2, -1, 0.5f, 3), {1, 0, 0.5f, 1, 11.f / 12, 1, 0.5f}},
        {"HSL clamped", ColorF::FromHsla(-0.5f, 7, 0.5f, -1), {1, 0, 0, 0, 0, 1, 0.5f}},
        {"NaN as 0", ColorF::FromRgba(NAN, 1, 1), {0, 1, 1, 1, 0.5f, 1, 0.5f}},
        {"HSV red", ColorF::FromHsva(0, 1, 1), {1, 0, 0, 1, 0, 1, 0.5f}},
        {"HSV cyan at half alpha", ColorF::FromHsva(0.5f, 1, 1, 0.5f), {0, 1, 1, 0.5f, 0.5f, 1, 0.5f}},
        {"HSV grey keeps no hue", ColorF::FromHsva(0.3f, 0, 0.5f), {0.5f, 0.5f, 0.5f, 1, 0, 0, 0.5f}},
        {"HSV clamped", ColorF::FromHsva(-1, 2, 2), {1, 0, 0, 1, 0, 1, 0.5f}},
        {"HSV hue 1 is red", ColorF::FromHsva(1, 1, 1), {1, 0, 0, 1, 0, 1, 0.5f}},
        {"from canvas bytes", ColorF::FromCanvasColor(0x80FF0000), {1, 0, 0, 128.f / 255, 0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectChannels(c.color, c.expected);
    }
}

TEST(ColorF, CanvasBytesTruncateAndHsvBytesRoundHalfToEven) {
    struct Case {
        const char* name;
        ColorF color;
        gfx::Color canvas;
        float saturation, value;
    };
    const Case cases[] = {
        {"mid grey: 127.5 truncates, rounds to even 128", ColorF::FromHsla(0, 0, 0.5f), 0xFF7F7F7F, 0, 128.f / 255},
        {"red", ColorF::FromRgba(1, 0, 0), 0xFFFF0000, 1, 1},
        {"black", ColorF::FromRgba(0, 0, 0), 0xFF000000, 0, 0},
        {"0.999 gives 254", ColorF::FromRgba(0.999f, 0.999f, 0, 0.999f), 0xFEFEFE00, 1, 255.f / 255},
        {"63.75 rounds up", ColorF::FromRgba(0.5f, 0.25f, 0), 0xFF7F3F00, 1, 128.f / 255},
        {"a pale pair", ColorF::FromRgba(0.8f, 0.6f, 0.6f), 0xFFCC9999, 1 - 153.f / 204, 204.f / 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color.ToCanvasColor(), c.canvas);
        const ColorF::Hsv hsv = c.color.ToHsv();
        EXPECT_FLOAT_EQ(hsv.saturation, c.saturation);
        EXPECT_FLOAT_EQ(hsv.value, c.value);
        EXPECT_EQ(hsv.hue, c.color.Hue());
    }
}

TEST(ColorF, EqualityIsExactAndUnsetIsItsOwnValue) {
    EXPECT_EQ(ColorF::FromRgba(0.5f, 0.5f, 0.5f), ColorF::FromHsla(0, 0, 0.5f));
    EXPECT_NE(ColorF::FromHsla(0.5f, 0, 0.5f), ColorF::FromHsla(0, 0, 0.5f)) << "a grey's hue counts";
    EXPECT_NE(ColorF::FromRgba(1, 0, 0), ColorF::FromRgba(1, 0, 0, 0.5f));
    EXPECT_EQ(ColorF(), ColorF());
    EXPECT_TRUE(ColorF().IsUnset());
    EXPECT_NE(ColorF(), ColorF::FromRgba(0, 0, 0, 0));
    EXPECT_EQ(ColorF::FromRgba(1, 0, 0).WithAlpha(0.5f), ColorF::FromRgba(1, 0, 0, 0.5f));
    EXPECT_EQ(ColorF::FromHsla(0, 0, 0.5f).ToString(),
              QStringLiteral("[ColorF: A=1, R=0.5, G=0.5, B=0.5, Hue=0, Saturation=0, Luminosity=0.5]"));
    EXPECT_EQ(ColorF().ToString(), QStringLiteral("[ColorF: unset]"));
}

TEST(PolarPoint, AnglesNormaliseAndConvert) {
    struct Case {
        float given, stored;
    };
    // Single-precision pi lies just past pi, so it wraps to the other side.
    const Case cases[] = {
        {3 * kPiF / 2, -kPiF / 2}, {2 * kPiF, 0}, {kPiF, -kPiF}, {-kPiF, kPiF}, {-kPiF / 2, -kPiF / 2},
        {5 * kPiF, -kPiF}, {-7 * kPiF / 4, kPiF / 4}, {0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_NEAR(PolarPoint(1, c.given).Angle(), c.stored, 2e-6);
        PolarPoint set;
        set.SetAngle(c.given);
        EXPECT_EQ(set.Angle(), PolarPoint(1, c.given).Angle());
    }

    struct Screen {
        gfx::Point point;
        float radius, angle;
    };
    // y points down: up is -pi/2, down pi/2, left pi.
    const Screen screens[] = {{{3, 4}, 5, 0.9272952f}, {{0, -2}, 2, -kPiF / 2}, {{0, 2}, 2, kPiF / 2},
                              {{-1, 0}, 1, -kPiF},       {{0, 0}, 0, 0}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.angle);
        const PolarPoint polar = PolarPoint::ToPolar(s.point);
        EXPECT_FLOAT_EQ(polar.Radius(), s.radius);
        EXPECT_NEAR(polar.Angle(), s.angle, 1e-6);
        const gfx::Point back = PolarPoint::FromPolar(polar);
        EXPECT_NEAR(back.x, s.point.x, 1e-5);
        EXPECT_NEAR(back.y, s.point.y, 1e-5);
    }

    EXPECT_EQ(PolarPoint(2, 0).ToString(), QStringLiteral("R: 2; A: 0"));
    EXPECT_EQ(PolarPoint(1.5f, 3 * kPiF / 2).ToString(), QStringLiteral("R: 1.5; A: -1.5707964"));
}
