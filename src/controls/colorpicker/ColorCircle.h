#pragma once
// A hue/saturation disc (hue by angle, red on the left; grey in the middle,
// full colour at the rim) inside an optional ring that picks the luminosity:
// black at the top, white at the bottom, the plain colour at either side.
#include "controls/colorpicker/CanvasPickerBase.h"
#include "controls/colorpicker/PolarPoint.h"

#include <array>
#include <optional>

namespace controls::colorpicker {

class ColorCircle : public CanvasPickerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showLuminosityWheel READ ShowLuminosityWheel WRITE SetShowLuminosityWheel NOTIFY
                   showLuminosityWheelChanged)
    Q_PROPERTY(controls::colorpicker::ColorF wheelBackgroundColor READ WheelBackgroundColor WRITE
                   SetWheelBackgroundColor NOTIFY wheelBackgroundColorChanged)

public:
    explicit ColorCircle(QQuickItem* parent = nullptr);

    bool ShowLuminosityWheel() const { return m_showLuminosityWheel; }
    void SetShowLuminosityWheel(bool show);
    ColorF WheelBackgroundColor() const { return m_wheelBackgroundColor; }
    void SetWheelBackgroundColor(const ColorF& color);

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

    float WheelHSRadius(float canvasRadius) const;
    float WheelLRadius(float canvasRadius) const;
    static PolarPoint ToPolar(gfx::Point point) { return PolarPoint::ToPolar(point); }
    static gfx::Point FromPolar(const PolarPoint& polar) { return PolarPoint::FromPolar(polar); }
    gfx::Point ToWheelHSCoordinates(gfx::Point point, float canvasRadius) const;
    gfx::Point ToWheelLCoordinates(gfx::Point point, float canvasRadius) const;
    bool IsInHSArea(gfx::Point point, float canvasRadius) const;
    bool IsInLArea(gfx::Point point, float canvasRadius) const;
    gfx::Point LimitToHSRadius(gfx::Point point, float canvasRadius) const;
    gfx::Point LimitToLRadius(gfx::Point point, float canvasRadius) const;
    // Both points in unit coordinates; the alpha is the current colour's.
    ColorF WheelPointToColor(gfx::Point pointHS, gfx::Point pointL) const;
    void UpdateLocations(const ColorF& color, float canvasRadius);
    void UpdateColors(float canvasRadius);

    // Drawing state, read by tests.
    gfx::Point LocationHS() const { return locationHS; }
    gfx::Point LocationL() const { return locationL; }
    const std::array<gfx::Color, 256>& SweepGradientColors() const { return sweepGradientColors; }

signals:
    void showLuminosityWheelChanged();
    void wheelBackgroundColorChanged();

protected:
    void ChangeSelectedColor(const ColorF& color) override;
    void PrepareSurface() override;

private:
    void PaintLGradient(gfx::Canvas& canvas, float canvasRadius) const;
    // One pointer step on whichever marker the pointer holds.
    void MoveHeldMarker(const ColorPickerTouchActionEventArgs& args, bool release);

    std::optional<qint64> locationHSProgressId;
    std::optional<qint64> locationLProgressId;
    gfx::Point locationHS;
    gfx::Point locationL;
    std::array<gfx::Color, 256> sweepGradientColors{};

    bool m_showLuminosityWheel = true;
    ColorF m_wheelBackgroundColor = ColorF::FromRgba(1, 1, 1, 0);
};

} // namespace controls::colorpicker
