#pragma once
// A colour circle with an optional lightness slider and alpha slider beside
// it (below it, or to its right when vertical). The wheel draws nothing: it
// lays its children out, passes its properties on, and is the picker all
// three link to, so a colour chosen on any of them is the wheel's colour and
// a colour set on the wheel reaches them all.
#include "controls/colorpicker/ColorCircle.h"
#include "controls/colorpicker/ColorPickerViewBase.h"
#include "controls/colorpicker/SliderPicker.h"

namespace controls::colorpicker {

class ColorWheel : public ColorPickerViewBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showLuminosityWheel READ ShowLuminosityWheel WRITE SetShowLuminosityWheel NOTIFY
                   showLuminosityWheelChanged)
    Q_PROPERTY(bool showLuminositySlider READ ShowLuminositySlider WRITE SetShowLuminositySlider NOTIFY
                   showLuminositySliderChanged)
    Q_PROPERTY(bool showAlphaSlider READ ShowAlphaSlider WRITE SetShowAlphaSlider NOTIFY showAlphaSliderChanged)
    Q_PROPERTY(controls::colorpicker::ColorF wheelBackgroundColor READ WheelBackgroundColor WRITE
                   SetWheelBackgroundColor NOTIFY wheelBackgroundColorChanged)
    Q_PROPERTY(float pickerRadiusScale READ PickerRadiusScale WRITE SetPickerRadiusScale NOTIFY
                   pickerRadiusScaleChanged)
    Q_PROPERTY(bool vertical READ Vertical WRITE SetVertical NOTIFY verticalChanged)

public:
    explicit ColorWheel(QQuickItem* parent = nullptr);

    bool ShowLuminosityWheel() const { return colorCircle->ShowLuminosityWheel(); }
    void SetShowLuminosityWheel(bool show);
    bool ShowLuminositySlider() const { return m_showLuminositySlider; }
    void SetShowLuminositySlider(bool show);
    bool ShowAlphaSlider() const { return m_showAlphaSlider; }
    void SetShowAlphaSlider(bool show);
    ColorF WheelBackgroundColor() const { return colorCircle->WheelBackgroundColor(); }
    void SetWheelBackgroundColor(const ColorF& color);
    float PickerRadiusScale() const { return colorCircle->PickerRadiusScale(); }
    void SetPickerRadiusScale(float scale);
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical);

    // Requested size for these constraints (infinity: unbounded).
    QSizeF OnMeasure(double widthConstraint, double heightConstraint) const;
    void LayoutChildren(double x, double y, double width, double height);

    ColorCircle& Circle() { return *colorCircle; }
    LuminositySlider& LightnessSlider() { return *luminositySlider; }
    AlphaSlider& TransparencySlider() { return *alphaSlider; }

signals:
    void showLuminosityWheelChanged();
    void showLuminositySliderChanged();
    void showAlphaSliderChanged();
    void wheelBackgroundColorChanged();
    void pickerRadiusScaleChanged();
    void verticalChanged();

protected:
    // The children follow through the link.
    void ChangeSelectedColor(const ColorF&) override {}
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void UpdateAlphaSlider(bool show);
    void UpdateLuminositySlider(bool show);
    // New implicit size and layout after anything that changes them.
    void Relayout();

    ColorCircle* colorCircle;
    AlphaSlider* alphaSlider;
    LuminositySlider* luminositySlider;
    bool m_showLuminositySlider = false;
    bool m_showAlphaSlider = false;
    bool m_vertical = false;
};

} // namespace controls::colorpicker
