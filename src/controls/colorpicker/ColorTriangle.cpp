#include "controls/colorpicker/ColorTriangle.h"

#include "controls/colorpicker/SweepHues.h"
#include "gfx/Shader.h"

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace controls::colorpicker {

const float ColorTriangle::triangleSide = std::bit_cast<float>(0x3F5DB3C6u);
const float ColorTriangle::triangleHeight = std::bit_cast<float>(0x3FC00001u);
const float ColorTriangle::triangleVerticalOffset = std::bit_cast<float>(0x3F000002u);

namespace {

// -pi/3 and 2pi/3 as the single-precision values the geometry was made with.
const float kMinusThirdTurnHalf = std::bit_cast<float>(0xBF860A92u);
const float kThirdTurn = std::bit_cast<float>(0x40060A92u);
// A colour whose saturation is at most this is a grey: it keeps the hue shown.
constexpr float kGreySaturation = 1.f / 256;

// Rotation about a pivot, positive turning clockwise on screen (y down).
gfx::Matrix rotationAbout(double radians, gfx::Point pivot) {
    const float sin = static_cast<float>(std::sin(radians)), cos = static_cast<float>(std::cos(radians));
    return gfx::Matrix::makeAll(cos, -sin, sin * pivot.y + (1 - cos) * pivot.x, sin, cos,
                                -sin * pivot.x + (1 - cos) * pivot.y);
}

gfx::Paint antialiased(gfx::Color color) {
    gfx::Paint paint(color);
    paint.setAntiAlias(true);
    return paint;
}

float distance(gfx::Point point, float canvasRadius) {
    return (point - gfx::Point{canvasRadius, canvasRadius}).length();
}

} // namespace

ColorTriangle::ColorTriangle(QQuickItem* parent)
    : CanvasPickerBase(parent), sweepGradientColors(SweepHueColors()) {
    SetPickerRadiusScale(0.035f);
}

void ColorTriangle::SetWheelBackgroundColor(const ColorF& color) {
    if (color == m_wheelBackgroundColor) return;
    m_wheelBackgroundColor = color;
    InvalidateSurface();
    emit wheelBackgroundColorChanged();
}

void ColorTriangle::SetRotateTriangleByHue(bool rotate) {
    if (rotate == m_rotateTriangleByHue) return;
    m_rotateTriangleByHue = rotate;
    InvalidateSurface();
    emit rotateTriangleByHueChanged();
}

float ColorTriangle::GetSize(QSizeF canvasSize) const { return static_cast<float>(canvasSize.width()); }
float ColorTriangle::GetSize() const { return GetSize(GetCanvasSize()); }
float ColorTriangle::GetPickerRadiusPixels(QSizeF canvasSize) const { return GetSize(canvasSize) * PickerRadiusScale(); }
float ColorTriangle::GetPickerRadiusPixels() const { return GetPickerRadiusPixels(GetCanvasSize()); }
float ColorTriangle::WheelHRadius(float canvasRadius) const { return canvasRadius - GetPickerRadiusPixels(); }
float ColorTriangle::WheelSVRadius(float canvasRadius) const { return canvasRadius - 2 * GetPickerRadiusPixels() - 2; }

SizeRequest ColorTriangle::GetMeasure(double widthConstraint, double heightConstraint) const {
    if (std::isinf(widthConstraint) && std::isinf(heightConstraint)) widthConstraint = heightConstraint = 200;
    const double side = std::min(widthConstraint, heightConstraint);
    return {QSizeF(side, side), QSizeF(side, side)};
}

void ColorTriangle::ChangeSelectedColor(const ColorF& color) {
    if (color.Saturation() > kGreySaturation) {
        lastHue = color.Hue();
        zeroSL = false;
    } else {
        zeroSL = true;
    }
    InvalidateSurface();
}

void ColorTriangle::ColorToHSV(const ColorF& color, float& hue, float& saturation, float& value) {
    const ColorF::Hsv hsv = color.ToHsv();
    hue = hsv.hue;
    saturation = hsv.saturation;
    value = hsv.value;
}

gfx::Matrix ColorTriangle::HueRotation(float canvasRadius) const {
    return rotationAbout(-(lastHue * 2 * std::numbers::pi + std::numbers::pi / 2), {canvasRadius, canvasRadius});
}

void ColorTriangle::PrepareSurface() { UpdateLocations(SelectedColor(), GetSize() * 0.5f); }

void ColorTriangle::UpdateLocations(const ColorF& color, float canvasRadius) {
    const float r = canvasRadius;
    const float p = GetPickerRadiusPixels();
    float hue = 0, s = 0, v = 0;
    ColorToHSV(color, hue, s, v);

    // In a unit frame with black at (0, -1), white at (-0.866, 0.5) and the
    // pure hue at (0.866, 0.5) ...
    const gfx::Point q{-static_cast<float>(s * 1.732048749923706 - 0.866024374961853), 1.5000001f};
    PolarPoint polar = ToPolar(q);
    polar.SetRadius(polar.Radius() * v);
    gfx::Point sv{-std::cos(polar.Angle()) * polar.Radius(), std::sin(polar.Angle()) * polar.Radius() - 1};
    sv = sv * (r - 2 * p - 2);
    // ... turned a third so that black lies on the lower left corner.
    polar = ToPolar(sv);
    polar.SetAngle(polar.Angle() - kThirdTurn);
    locationSV = gfx::Point{r, r} + FromPolar(polar);
    if (m_rotateTriangleByHue) locationSV = HueRotation(r).mapPoint(locationSV);

    const float a = PolarPoint(1, static_cast<float>(std::numbers::pi - lastHue * 2 * std::numbers::pi)).Angle();
    const gfx::Point direction{std::cos(a), std::sin(a)};
    const gfx::Point centre{r, r};
    locationMiddleH = centre + direction * (r - p);
    locationH1 = centre + direction * r;
    locationH2 = centre + direction * (r - 2 * p);
}

void ColorTriangle::OnPaintSurface(gfx::Canvas& canvas, float, float) {
    const float r = GetSize() * 0.5f;
    canvas.clear(gfx::kColorTransparent);
    PaintBackground(canvas, r);
    PaintHGradient(canvas, r);
    if (m_rotateTriangleByHue)
        PaintLinePicker(canvas);
    else
        PaintPicker(canvas, locationMiddleH);
    PaintSVTriangle(canvas, r);
    PaintPicker(canvas, locationSV);
}

void ColorTriangle::PaintBackground(gfx::Canvas& canvas, float r) const {
    canvas.drawCircle(r, r, r, antialiased(m_wheelBackgroundColor.ToCanvasColor()));
}

void ColorTriangle::PaintHGradient(gfx::Canvas& canvas, float r) const {
    const float p = GetPickerRadiusPixels();
    gfx::Paint paint = antialiased(gfx::kColorBlack);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(2 * p);
    paint.setShader(gfx::Shader::makeSweep({r, r}, {sweepGradientColors.begin(), sweepGradientColors.end()}));
    canvas.drawCircle(r, r, r - p, paint);
}

void ColorTriangle::PaintLinePicker(gfx::Canvas& canvas) const {
    gfx::Paint paint = antialiased(gfx::kColorBlack);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(4);
    canvas.drawLine(locationH1.x, locationH1.y, locationH2.x, locationH2.y, paint);
}

void ColorTriangle::PaintSVTriangle(gfx::Canvas& canvas, float r) const {
    const float s = WheelSVRadius(r);
    const gfx::Point a{r, r - s};
    const gfx::Point b{r + s * triangleSide, r + s * triangleVerticalOffset};
    const gfx::Point c{r - s * triangleSide, r + s * triangleVerticalOffset};

    const int count = canvas.save();
    // Turns are relative to the matrix the picker was given.
    const gfx::Matrix base = canvas.getTotalMatrix();
    const gfx::Matrix m1 = HueRotation(r);
    if (m_rotateTriangleByHue) canvas.setMatrix(base * m1);
    gfx::Path triangle;
    triangle.moveTo(a).lineTo(b).lineTo(c).close();
    canvas.clipPath(triangle, true);

    // The sweep starts from C towards A; a sixth of a turn on it points at B.
    gfx::Matrix m2 = rotationAbout(kMinusThirdTurnHalf, c);
    if (m_rotateTriangleByHue) m2 = m1 * m2;
    const gfx::Color hueColor = ColorF::FromHsla(static_cast<float>(lastHue), 1, 0.5f, 1).ToCanvasColor();
    gfx::Paint hues = antialiased(gfx::kColorBlack);
    hues.setShader(gfx::Shader::makeSweep(c, {hueColor, gfx::kColorWhite, hueColor}, {0, 0.16666667f, 1}));
    canvas.setMatrix(base * m2);
    canvas.drawCircle(c.x, c.y, 2 * s, hues);
    canvas.setMatrix(m_rotateTriangleByHue ? base * m1 : base);

    PaintGradient(canvas, r, {gfx::kColorBlack, 0x00FFFFFF}, c);
    canvas.restoreToCount(count);
}

void ColorTriangle::PaintGradient(gfx::Canvas& canvas, float r, std::vector<gfx::Color> colors,
                                  gfx::Point centerGradient) const {
    PolarPoint polar = ToPolar({r - centerGradient.x, r - centerGradient.y});
    polar.SetRadius(polar.Radius() * triangleHeight);
    const gfx::Point end = centerGradient + FromPolar(polar);
    gfx::Paint paint = antialiased(gfx::kColorBlack);
    paint.setShader(gfx::Shader::makeLinear(centerGradient, end, std::move(colors)));
    canvas.drawCircle(r, r, WheelSVRadius(r), paint);
}

bool ColorTriangle::IsInHArea(gfx::Point point, float r) const {
    const float d = distance(point, r);
    return d >= r - 2 * GetPickerRadiusPixels() && d <= r;
}

bool ColorTriangle::IsInSVArea(gfx::Point point, float r) const { return distance(point, r) <= WheelSVRadius(r); }

gfx::Point ColorTriangle::LimitToSVTriangle(gfx::Point point, float r) const {
    const float limit = WheelSVRadius(r);
    const gfx::Point centre{r, r};
    const gfx::Point offset = point - centre;
    const float d = offset.length();
    if (d < limit) return point;
    return centre + offset * (limit / d);
}

void ColorTriangle::LimitToHRadius(gfx::Point point, float r) {
    const gfx::Point centre{r, r};
    const gfx::Point offset = point - centre;
    const float d = offset.length();
    if (d == 0) return;
    locationH1 = centre + offset * ((r - 2 * GetPickerRadiusPixels()) / d);
    locationH2 = point;
}

gfx::Point ColorTriangle::ToWheelHCoordinates(gfx::Point point, float r) const {
    const float scale = r - GetPickerRadiusPixels();
    return {(point.x - r) / scale, (point.y - r) / scale};
}

gfx::Point ColorTriangle::ToWheelSVCoordinates(gfx::Point point, float r) const {
    const float scale = WheelSVRadius(r);
    return {(point.x - r) / scale, (point.y - r) / scale};
}

ColorF ColorTriangle::WheelPointToColor(gfx::Point svPoint, gfx::Point hPoint) {
    gfx::Point sv = svPoint;
    if (m_rotateTriangleByHue) sv = rotationAbout(lastHue * 2 * std::numbers::pi + std::numbers::pi / 2, {0, 0}).mapPoint(sv);
    const double hue = (std::numbers::pi - ToPolar(hPoint).Angle()) / (2 * std::numbers::pi);

    // Relative to the black corner, y up.
    const float y = triangleVerticalOffset - sv.y;
    const float x = sv.x + triangleSide;
    const float numerator = -triangleHeight * x - triangleSide * y + 2.5980732f;
    const double d = numerator / std::sqrt(double(triangleSide) * triangleSide + double(triangleHeight) * triangleHeight);
    const double value = (triangleHeight - d) / triangleHeight;
    const double sin60 = std::sin(std::numbers::pi / 3);
    const double saturation = (y / sin60) / (1.7320487f - d / sin60);
    lastHue = hue;
    // The black corner divides 0 by 0: its saturation counts as 0.
    return ColorF::FromHsva(static_cast<float>(hue), std::isnan(saturation) ? 0.f : static_cast<float>(saturation),
                            static_cast<float>(value), SelectedColor().A());
}

void ColorTriangle::UpdateColors(float r) {
    ColorF color = WheelPointToColor(ToWheelSVCoordinates(locationSV, r), ToWheelHCoordinates(locationH1, r));
    if (zeroSL && color.Saturation() > 0)
        color = ColorF::FromHsla(static_cast<float>(lastHue), color.Saturation(), color.Luminosity(), color.A());
    SetSelectedColor(color);
}

void ColorTriangle::MoveHeldMarker(const ColorPickerTouchActionEventArgs& args, bool release) {
    const float r = GetSize() * 0.5f;
    const gfx::Point point = ConvertToPixel(args.Location);
    if (locationSVProgressId == args.Id) {
        if (release) locationSVProgressId.reset();
        // The other marker from the colour shown, not from the last frame.
        UpdateLocations(SelectedColor(), r);
        locationSV = LimitToSVTriangle(point, r);
        UpdateColors(r);
    } else if (locationHProgressId == args.Id) {
        if (release) locationHProgressId.reset();
        UpdateLocations(SelectedColor(), r);
        LimitToHRadius(point, r);
        UpdateColors(r);
    }
}

void ColorTriangle::OnTouchActionPressed(const ColorPickerTouchActionEventArgs& args) {
    const float r = GetSize() * 0.5f;
    const gfx::Point point = ConvertToPixel(args.Location);
    if (!locationSVProgressId && IsInSVArea(point, r)) {
        locationSVProgressId = args.Id;
        UpdateLocations(SelectedColor(), r);
        locationSV = LimitToSVTriangle(point, r);
        UpdateColors(r);
    } else if (!locationHProgressId && IsInHArea(point, r)) {
        locationHProgressId = args.Id;
        UpdateLocations(SelectedColor(), r);
        LimitToHRadius(point, r);
        UpdateColors(r);
    }
}

void ColorTriangle::OnTouchActionMoved(const ColorPickerTouchActionEventArgs& args) { MoveHeldMarker(args, false); }
void ColorTriangle::OnTouchActionReleased(const ColorPickerTouchActionEventArgs& args) { MoveHeldMarker(args, true); }

void ColorTriangle::OnTouchActionCancelled(const ColorPickerTouchActionEventArgs& args) {
    if (locationSVProgressId == args.Id)
        locationSVProgressId.reset();
    else if (locationHProgressId == args.Id)
        locationHProgressId.reset();
}

} // namespace controls::colorpicker
