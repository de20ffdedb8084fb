#include "controls/colorpicker/ColorWheel.h"

#include <QLoggingCategory>
#include <cmath>
#include <limits>

namespace controls::colorpicker {

namespace {

Q_LOGGING_CATEGORY(lcWheel, "stitchwork.colorpicker")

// The sliders' thickness in circle picker radii.
constexpr float kSliderThickness = 2.4f;

} // namespace

ColorWheel::ColorWheel(QQuickItem* parent)
    : ColorPickerViewBase(parent), colorCircle(new ColorCircle(this)), alphaSlider(new AlphaSlider(this)),
      luminositySlider(new LuminositySlider(this)) {
    colorCircle->SetConnectedColorPicker(this);
    alphaSlider->SetConnectedColorPicker(this);
    luminositySlider->SetConnectedColorPicker(this);
    // Created as children; only the circle is shown until asked.
    UpdateAlphaSlider(m_showAlphaSlider);
    UpdateLuminositySlider(m_showLuminositySlider);
}

void ColorWheel::SetShowLuminosityWheel(bool show) {
    if (show == ShowLuminosityWheel()) return;
    colorCircle->SetShowLuminosityWheel(show);
    emit showLuminosityWheelChanged();
}

void ColorWheel::SetShowLuminositySlider(bool show) {
    if (show == m_showLuminositySlider) return;
    m_showLuminositySlider = show;
    UpdateLuminositySlider(show);
    Relayout();
    emit showLuminositySliderChanged();
}

void ColorWheel::SetShowAlphaSlider(bool show) {
    if (show == m_showAlphaSlider) return;
    m_showAlphaSlider = show;
    UpdateAlphaSlider(show);
    Relayout();
    emit showAlphaSliderChanged();
}

void ColorWheel::SetWheelBackgroundColor(const ColorF& color) {
    if (color == WheelBackgroundColor()) return;
    colorCircle->SetWheelBackgroundColor(color);
    emit wheelBackgroundColorChanged();
}

void ColorWheel::SetPickerRadiusScale(float scale) {
    if (scale == PickerRadiusScale()) return;
    colorCircle->SetPickerRadiusScale(scale);
    alphaSlider->SetPickerRadiusScale(scale);
    luminositySlider->SetPickerRadiusScale(scale);
    Relayout();
    emit pickerRadiusScaleChanged();
}

void ColorWheel::SetVertical(bool vertical) {
    if (vertical == m_vertical) return;
    m_vertical = vertical;
    alphaSlider->SetVertical(vertical);
    luminositySlider->SetVertical(vertical);
    Relayout();
    emit verticalChanged();
}

void ColorWheel::UpdateAlphaSlider(bool show) { alphaSlider->setParentItem(show ? this : nullptr); }
void ColorWheel::UpdateLuminositySlider(bool show) { luminositySlider->setParentItem(show ? this : nullptr); }

QSizeF ColorWheel::OnMeasure(double widthConstraint, double heightConstraint) const {
    if (std::isinf(widthConstraint) && std::isinf(heightConstraint)) widthConstraint = heightConstraint = 200;
    double ratio = 1.0;
    if (m_showAlphaSlider) ratio = 0.9;
    if (m_showLuminositySlider) ratio -= 0.1;
    double width = 0, height = 0;
    if (m_vertical) {
        height = std::min(heightConstraint, ratio * widthConstraint);
        width = height / ratio;
    } else {
        width = std::min(widthConstraint, ratio * heightConstraint);
        height = width / ratio;
    }
    return {width, height};
}

void ColorWheel::LayoutChildren(double x, double y, double width, double height) {
    const double size = m_vertical ? height : width;
    colorCircle->setPosition({x, y});
    colorCircle->setSize({size, size});
    double pos = (m_vertical ? x : y) + size;
    // The circle's size, not the box's: the sliders then fit either way.
    const double t = static_cast<float>(size) * colorCircle->PickerRadiusScale() * kSliderThickness;
    for (SliderPicker* slider : {static_cast<SliderPicker*>(luminositySlider), static_cast<SliderPicker*>(alphaSlider)}) {
        if (slider->parentItem() != this) continue;
        slider->setPosition(m_vertical ? QPointF(pos, y) : QPointF(x, pos));
        slider->setSize(m_vertical ? QSizeF(t, size) : QSizeF(size, t));
        pos += t;
    }
}

void ColorWheel::Relayout() {
    if (isComponentComplete()) {
        const QSizeF measure =
            OnMeasure(widthValid() && width() > 0 ? width() : std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity());
        if (std::isnan(measure.width()) || std::isnan(measure.height()))
            qCWarning(lcWheel) << "NaN is not a valid value for" << (std::isnan(measure.width()) ? "width" : "height");
        else
            setImplicitSize(measure.width(), measure.height());
    }
    polish();
}

void ColorWheel::componentComplete() {
    ColorPickerViewBase::componentComplete();
    Relayout();
}

void ColorWheel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    ColorPickerViewBase::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        Relayout();
    else if (newGeometry.size() != oldGeometry.size())
        polish();
}

void ColorWheel::updatePolish() { LayoutChildren(0, 0, width(), height()); }

} // namespace controls::colorpicker
