#pragma once
// A hue ring round a saturation/value triangle whose corners are the pure
// hue, white and black. The ring's marker picks the hue (red on the left,
// hue growing counter-clockwise); the triangle's marker saturation and value.
// By default the triangle turns so that its pure-hue corner points at the
// ring's hue and the hue marker is a black bar across the ring.
#include "controls/colorpicker/CanvasPickerBase.h"
#include "controls/colorpicker/PolarPoint.h"
#include "gfx/Matrix.h"

#include <array>
#include <optional>

namespace controls::colorpicker {

class ColorTriangle : public CanvasPickerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(controls::colorpicker::ColorF wheelBackgroundColor READ WheelBackgroundColor WRITE
                   SetWheelBackgroundColor NOTIFY wheelBackgroundColorChanged)
    Q_PROPERTY(bool rotateTriangleByHue READ RotateTriangleByHue WRITE SetRotateTriangleByHue NOTIFY
                   rotateTriangleByHueChanged)

public:
    // Single-precision constants with their exact bit patterns (in units of
    // the triangle's circumradius).
    static const float triangleSide;           // 0x3F5DB3C6, close to sqrt(3)/2
    static const float triangleHeight;         // 0x3FC00001
    static const float triangleVerticalOffset; // 0x3F000002

    explicit ColorTriangle(QQuickItem* parent = nullptr);

    ColorF WheelBackgroundColor() const { return m_wheelBackgroundColor; }
    void SetWheelBackgroundColor(const ColorF& color);
    bool RotateTriangleByHue() const { return m_rotateTriangleByHue; }
    void SetRotateTriangleByHue(bool rotate);

    float GetPickerRadiusPixels() const override;
    float GetPickerRadiusPixels(QSizeF canvasSize) const override;
    SizeRequest GetMeasure(double widthConstraint, double heightConstraint) const override;
    float GetSize() const override;
    float GetSize(QSizeF canvasSize) const override;
    void OnPaintSurface(gfx::Canvas& canvas, float width, float height) override;
    void OnTouchActionPressed(const ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionMoved(const ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionReleased(const ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionCancelled(const ColorPickerTouchActionEventArgs& args) override;

    float WheelHRadius(float canvasRadius) const;
    float WheelSVRadius(float canvasRadius) const;
    static PolarPoint ToPolar(gfx::Point point) { return PolarPoint::ToPolar(point); }
    static gfx::Point FromPolar(const PolarPoint& polar) { return PolarPoint::FromPolar(polar); }
    // Hue from the HSL model, saturation and value from whole bytes.
    static void ColorToHSV(const ColorF& color, float& hue, float& saturation, float& value);
    // Places the markers for the colour on a canvas of radius canvasRadius.
    void UpdateLocations(const ColorF& color, float canvasRadius);

    bool IsInHArea(gfx::Point point, float canvasRadius) const;
    bool IsInSVArea(gfx::Point point, float canvasRadius) const;
    gfx::Point LimitToSVTriangle(gfx::Point point, float canvasRadius) const;
    void LimitToHRadius(gfx::Point point, float canvasRadius);
    gfx::Point ToWheelHCoordinates(gfx::Point point, float canvasRadius) const;
    gfx::Point ToWheelSVCoordinates(gfx::Point point, float canvasRadius) const;
    // The colour of a triangle point under the ring point, both in unit
    // coordinates; takes the ring's hue into lastHue.
    ColorF WheelPointToColor(gfx::Point svPoint, gfx::Point hPoint);
    void UpdateColors(float canvasRadius);

    // Drawing state, read by tests.
    double LastHue() const { return lastHue; }
    bool ZeroSL() const { return zeroSL; }
    gfx::Point LocationSV() const { return locationSV; }
    gfx::Point LocationH1() const { return locationH1; }
    gfx::Point LocationH2() const { return locationH2; }
    gfx::Point LocationMiddleH() const { return locationMiddleH; }
    const std::array<gfx::Color, 256>& SweepGradientColors() const { return sweepGradientColors; }
    // The turn that brings the pure-hue corner to the ring's hue.
    gfx::Matrix HueRotation(float canvasRadius) const;

signals:
    void wheelBackgroundColorChanged();
    void rotateTriangleByHueChanged();

protected:
    void ChangeSelectedColor(const ColorF& color) override;
    void PrepareSurface() override;

private:
    void PaintBackground(gfx::Canvas& canvas, float canvasRadius) const;
    void PaintHGradient(gfx::Canvas& canvas, float canvasRadius) const;
    void PaintSVTriangle(gfx::Canvas& canvas, float canvasRadius) const;
    void PaintGradient(gfx::Canvas& canvas, float canvasRadius, std::vector<gfx::Color> colors,
                       gfx::Point centerGradient) const;
    void PaintLinePicker(gfx::Canvas& canvas) const;
    // One pointer step on whichever marker the pointer holds.
    void MoveHeldMarker(const ColorPickerTouchActionEventArgs& args, bool release);

    double lastHue = 0;
    bool zeroSL = false;
    std::optional<qint64> locationSVProgressId;
    std::optional<qint64> locationHProgressId;
    gfx::Point locationSV;
    gfx::Point locationH1;
    gfx::Point locationH2;
    gfx::Point locationMiddleH;
    std::array<gfx::Color, 256> sweepGradientColors{};

    ColorF m_wheelBackgroundColor = ColorF::FromRgba(1, 1, 1, 0);
    bool m_rotateTriangleByHue = true;
};

} // namespace controls::colorpicker
