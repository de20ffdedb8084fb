#include "controls/colorpicker/ColorCircle.h"

#include "controls/colorpicker/SweepHues.h"
#include "gfx/Rect.h"
#include "gfx/Shader.h"

#include <cmath>
#include <numbers>

namespace controls::colorpicker {

namespace {

constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2);

gfx::Paint fill() {
    gfx::Paint paint(gfx::kColorBlack);
    paint.setAntiAlias(true);
    return paint;
}

// A point at this angle and distance from the centre (r, r).
gfx::Point around(float r, float angle, float distance) {
    return gfx::Point{r, r} + gfx::Point{std::cos(angle), std::sin(angle)} * distance;
}

} // namespace

ColorCircle::ColorCircle(QQuickItem* parent) : CanvasPickerBase(parent), sweepGradientColors(SweepHueColors()) {}

void ColorCircle::SetShowLuminosityWheel(bool show) {
    if (show == m_showLuminosityWheel) return;
    m_showLuminosityWheel = show;
    InvalidateSurface();
    emit showLuminosityWheelChanged();
}

void ColorCircle::SetWheelBackgroundColor(const ColorF& color) {
    if (color == m_wheelBackgroundColor) return;
    m_wheelBackgroundColor = color;
    InvalidateSurface();
    emit wheelBackgroundColorChanged();
}

float ColorCircle::GetSize(QSizeF canvasSize) const { return static_cast<float>(canvasSize.width()); }
float ColorCircle::GetSize() const { return GetSize(GetCanvasSize()); }
float ColorCircle::GetPickerRadiusPixels(QSizeF canvasSize) const { return GetSize(canvasSize) * PickerRadiusScale(); }
float ColorCircle::GetPickerRadiusPixels() const { return GetPickerRadiusPixels(GetCanvasSize()); }

float ColorCircle::WheelHSRadius(float r) const {
    const float p = GetPickerRadiusPixels();
    return m_showLuminosityWheel ? r - 3 * p - 2 : r - p;
}
float ColorCircle::WheelLRadius(float r) const { return r - GetPickerRadiusPixels(); }

SizeRequest ColorCircle::GetMeasure(double widthConstraint, double heightConstraint) const {
    if (std::isinf(widthConstraint) && std::isinf(heightConstraint)) widthConstraint = heightConstraint = 200;
    const double side = std::min(widthConstraint, heightConstraint);
    return {QSizeF(side, side), QSizeF(side, side)};
}

void ColorCircle::ChangeSelectedColor(const ColorF&) { InvalidateSurface(); }

gfx::Point ColorCircle::ToWheelHSCoordinates(gfx::Point point, float r) const {
    const float scale = WheelHSRadius(r);
    return {(point.x - r) / scale, (point.y - r) / scale};
}

gfx::Point ColorCircle::ToWheelLCoordinates(gfx::Point point, float r) const {
    const float scale = WheelLRadius(r);
    return {(point.x - r) / scale, (point.y - r) / scale};
}

bool ColorCircle::IsInHSArea(gfx::Point point, float r) const {
    return (point - gfx::Point{r, r}).length() <= WheelHSRadius(r);
}

bool ColorCircle::IsInLArea(gfx::Point point, float r) const {
    if (!m_showLuminosityWheel) return false;
    const float p = GetPickerRadiusPixels();
    const float d = (point - gfx::Point{r, r}).length();
    return d >= r - 1.5f * p && d <= r - 0.5f * p;
}

gfx::Point ColorCircle::LimitToHSRadius(gfx::Point point, float r) const {
    PolarPoint polar = ToPolar(point - gfx::Point{r, r});
    if (polar.Radius() >= WheelHSRadius(r)) polar.SetRadius(WheelHSRadius(r));
    return gfx::Point{r, r} + FromPolar(polar);
}

gfx::Point ColorCircle::LimitToLRadius(gfx::Point point, float r) const {
    PolarPoint polar = ToPolar(point - gfx::Point{r, r});
    polar.SetRadius(WheelLRadius(r));
    return gfx::Point{r, r} + FromPolar(polar);
}

ColorF ColorCircle::WheelPointToColor(gfx::Point pointHS, gfx::Point pointL) const {
    const PolarPoint hs = ToPolar(pointHS);
    const double hue = (std::numbers::pi - hs.Angle()) / (2 * std::numbers::pi);
    PolarPoint l = ToPolar(pointL);
    l.SetAngle(l.Angle() + kHalfPi);
    const float luminosity = static_cast<float>(std::abs(ToPolar(FromPolar(l)).Angle()) / std::numbers::pi);
    return ColorF::FromHsla(static_cast<float>(hue), hs.Radius(), luminosity, SelectedColor().A());
}

void ColorCircle::UpdateLocations(const ColorF& color, float r) {
    // Black carries no hue or saturation: the disc marker stays.
    if (!(color.Luminosity() == 0 && IsInHSArea(locationHS, r))) {
        const float angle = PolarPoint(1, static_cast<float>((0.5f - color.Hue()) * 2 * std::numbers::pi)).Angle();
        locationHS = around(r, angle, WheelHSRadius(r) * color.Saturation());
    }
    // The ring marker keeps to the half it is on.
    const float side = PolarPoint(1, ToPolar(ToWheelLCoordinates(locationL, r)).Angle() - kHalfPi).Angle();
    const double sign = side <= 0 ? 1 : -1;
    const float angle = PolarPoint(1, static_cast<float>(color.Luminosity() * std::numbers::pi * sign - std::numbers::pi / 2)).Angle();
    locationL = around(r, angle, WheelLRadius(r));
}

void ColorCircle::UpdateColors(float r) {
    SetSelectedColor(WheelPointToColor(ToWheelHSCoordinates(locationHS, r), ToWheelLCoordinates(locationL, r)));
}

void ColorCircle::PrepareSurface() { UpdateLocations(SelectedColor(), GetSize() * 0.5f); }

void ColorCircle::OnPaintSurface(gfx::Canvas& canvas, float width, float height) {
    const float r = GetSize() * 0.5f;
    const float p = GetPickerRadiusPixels();
    canvas.clear(gfx::kColorTransparent);
    gfx::Paint background = fill();
    background.setColor(m_wheelBackgroundColor.ToCanvasColor());
    canvas.drawCircle(r, r, r - p, background);
    if (m_showLuminosityWheel) {
        PaintLGradient(canvas, r);
        PaintPicker(canvas, locationL);
    }
    const float disc = WheelHSRadius(r);
    gfx::Paint hues = fill();
    hues.setShader(gfx::Shader::makeSweep({r, r}, {sweepGradientColors.begin(), sweepGradientColors.end()}));
    canvas.drawCircle(r, r, disc, hues);
    // Grey towards the centre, clear beyond the rim.
    gfx::Paint grey = fill();
    grey.setShader(gfx::Shader::makeRadial({r, r}, disc, {0xFF808080, 0x00FFFFFF}));
    canvas.drawRect(gfx::Rect::fromLTRB(0, 0, width, height), grey);
    PaintPicker(canvas, locationHS);
}

void ColorCircle::PaintLGradient(gfx::Canvas& canvas, float r) const {
    const ColorF c = SelectedColor();
    const auto at = [&](float l) { return ColorF::FromHsla(c.Hue(), c.Saturation(), l, 1).ToCanvasColor(); };
    gfx::Paint ring = fill();
    ring.setStyle(gfx::Paint::Style::Stroke);
    ring.setStrokeWidth(GetPickerRadiusPixels());
    ring.setShader(gfx::Shader::makeSweep({r, r}, {at(0.5f), at(1), at(0.5f), at(0), at(0.5f)}));
    canvas.drawCircle(r, r, WheelLRadius(r), ring);
}

void ColorCircle::MoveHeldMarker(const ColorPickerTouchActionEventArgs& args, bool release) {
    const float r = GetSize() * 0.5f;
    const gfx::Point point = ConvertToPixel(args.Location);
    if (locationHSProgressId == args.Id) {
        if (release) locationHSProgressId.reset();
        // The other marker from the colour shown, not from the last frame.
        UpdateLocations(SelectedColor(), r);
        locationHS = LimitToHSRadius(point, r);
        UpdateColors(r);
    } else if (locationLProgressId == args.Id) {
        if (release) locationLProgressId.reset();
        UpdateLocations(SelectedColor(), r);
        locationL = LimitToLRadius(point, r);
        UpdateColors(r);
    }
}

void ColorCircle::OnTouchActionPressed(const ColorPickerTouchActionEventArgs& args) {
    const float r = GetSize() * 0.5f;
    const gfx::Point point = ConvertToPixel(args.Location);
    if (!locationHSProgressId && IsInHSArea(point, r)) {
        locationHSProgressId = args.Id;
        UpdateLocations(SelectedColor(), r);
        locationHS = LimitToHSRadius(point, r);
        UpdateColors(r);
    } else if (!locationLProgressId && IsInLArea(point, r)) {
        locationLProgressId = args.Id;
        UpdateLocations(SelectedColor(), r);
        locationL = LimitToLRadius(point, r);
        UpdateColors(r);
    }
}

void ColorCircle::OnTouchActionMoved(const ColorPickerTouchActionEventArgs& args) { MoveHeldMarker(args, false); }
void ColorCircle::OnTouchActionReleased(const ColorPickerTouchActionEventArgs& args) { MoveHeldMarker(args, true); }

void ColorCircle::OnTouchActionCancelled(const ColorPickerTouchActionEventArgs& args) {
    if (locationHSProgressId == args.Id)
        locationHSProgressId.reset();
    else if (locationLProgressId == args.Id)
        locationLProgressId.reset();
}

} // namespace controls::colorpicker
