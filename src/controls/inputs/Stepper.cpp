#include "controls/inputs/Stepper.h"

#include "controls/inputs/NumberText.h"
#include "controls/inputs/StoreProperty.h"

#include <cmath>

namespace controls {

namespace {

// Halves to even (the default rounding mode), which also takes the binary
// drift out of tenth steps (0.2 + 0.1 becomes 0.3). Numbers too large to hold
// tenths are whole already and stay as they are.
double RoundToTenths(double value) {
    if (!(std::abs(value) < 1e15))
        return value;
    return std::nearbyint(value * 10) / 10;
}

} // namespace

void Stepper::SetValue(double value) {
    double rounded = RoundToTenths(value);
    if (m_precision == Whole)
        rounded = std::nearbyint(rounded);
    StoreValue(rounded);
    OnValueChanged();
}

void Stepper::StoreValue(double value) {
    if (!StoreProperty(this, m_value, value, &Stepper::valueChanged))
        return;
    m_valueChangedOnce = true;
    SetText(ValueAsString(value));
}

void Stepper::componentComplete() {
    QQuickItem::componentComplete();
    if (m_valueChangedOnce)
        SetText(ValueAsString(m_value));
}

void Stepper::SetMinimumValue(double value) {
    StoreProperty(this, m_minimumValue, value, &Stepper::minimumValueChanged);
}

void Stepper::SetMaximumValue(double value) {
    StoreProperty(this, m_maximumValue, value, &Stepper::maximumValueChanged);
}

void Stepper::SetPrecision(PrecisionEnum value) { StoreProperty(this, m_precision, value, &Stepper::precisionChanged); }

void Stepper::SetBorderColor(const QColor& value) {
    StoreProperty(this, m_borderColor, value, &Stepper::borderColorChanged);
}

void Stepper::SetText(const QString& text) { StoreProperty(this, m_text, text, &Stepper::textChanged); }

QString Stepper::ValueAsString(double d) const { return NumberText::Format(d, m_precision == Whole ? 0 : 1); }

void Stepper::OnPlusClicked() {
    double v = m_value + Step();
    if (v > m_maximumValue)
        v = m_maximumValue;
    SetValue(v);
}

void Stepper::OnMinusClicked() {
    double v = m_value - Step();
    if (m_minimumValue > v)
        v = m_minimumValue;
    SetValue(v);
}

void Stepper::OnTextCompleted() {
    const std::optional<double> typed = NumberText::Parse(m_text);
    if (!typed)
        return;
    double v = *typed;
    if (m_minimumValue > v)
        v = m_minimumValue;
    if (v > m_maximumValue)
        v = m_maximumValue;
    SetValue(v);
}

} // namespace controls
