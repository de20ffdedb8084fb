#include "controls/inputs/NumericControl.h"

#include "controls/inputs/MeasurementControlDelegate.h"
#include "controls/inputs/NumberText.h"
#include "controls/inputs/StoreProperty.h"

#include <cmath>

namespace controls {

namespace {

using namespace std::chrono_literals;

constexpr double kMmPerInch = 25.4;

double ClampMinimumFirst(double value, double minimum, double maximum) {
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
    return value;
}

} // namespace

NumericControl::NumericControl(QQuickItem* parent) : QQuickItem(parent), m_timerFactory(QtRepeatTimerFactory()) {}

NumericControl::~NumericControl() = default;

void NumericControl::SetValue(double value) {
    if (!StoreProperty(this, m_value, value, &NumericControl::valueChanged))
        return;
    m_valueChangedOnce = true;
    ShowValue();
}

void NumericControl::componentComplete() {
    QQuickItem::componentComplete();
    if (m_valueChangedOnce)
        ShowValue();
}

void NumericControl::ShowValue() {
    SetMixedValuesVisible(m_hasMixedValues);
    if (m_delegate)
        m_delegate->ValuePropertyHandler(*this, m_value);
    else
        SetText(ValueAsString(m_value));
}

void NumericControl::SetMinimumValue(double value) {
    StoreProperty(this, m_minimumValue, value, &NumericControl::minimumValueChanged);
}

void NumericControl::SetMaximumValue(double value) {
    StoreProperty(this, m_maximumValue, value, &NumericControl::maximumValueChanged);
}

void NumericControl::SetHasMixedValues(bool value) {
    if (StoreProperty(this, m_hasMixedValues, value, &NumericControl::hasMixedValuesChanged))
        SetMixedValuesVisible(value);
}

void NumericControl::SetControlType(const QString& value) {
    StoreProperty(this, m_controlType, value, &NumericControl::controlTypeChanged);
}

void NumericControl::SetPrecision(PrecisionEnum value) {
    StoreProperty(this, m_precision, value, &NumericControl::precisionChanged);
}

void NumericControl::SetBorderColor(const QColor& value) {
    StoreProperty(this, m_borderColor, value, &NumericControl::borderColorChanged);
}

void NumericControl::SetCommand(shell::Command* value) {
    if (value == m_command)
        return;
    m_command = value;
    emit commandChanged();
}

void NumericControl::SetCommandParameter(const QVariant& value) {
    StoreProperty(this, m_commandParameter, value, &NumericControl::commandParameterChanged);
}

void NumericControl::SetText(const QString& text) {
    // Any edit after focus counts as typed, even one that ends on the offered text.
    if (m_offered && text != m_text)
        m_typed = true;
    StoreProperty(this, m_text, text, &NumericControl::textChanged);
}

void NumericControl::SetMixedValuesVisible(bool visible) {
    StoreProperty(this, m_mixedValuesVisible, visible, &NumericControl::mixedValuesVisibleChanged);
}

QString NumericControl::ValueAsString(double d) const {
    const bool whole = m_precision == Whole;
    const auto* measurement = dynamic_cast<const MeasurementControlDelegate*>(m_delegate.get());
    if (measurement && measurement->MeasurementUnits() == shell::MeasurementUnitsEnum::Imperial)
        return NumberText::Format(d, whole ? 2 : 3);
    return NumberText::Format(d, whole ? 0 : 1);
}

// Inches are edited as inches whenever they are shown: display, focus and
// commit all follow the units alone, so focusing and leaving never rescales.
bool NumericControl::ShouldConvertMetricToInched() const {
    const auto* measurement = dynamic_cast<const MeasurementControlDelegate*>(m_delegate.get());
    return measurement && measurement->MeasurementUnits() == shell::MeasurementUnitsEnum::Imperial;
}

void NumericControl::OnValueChanged() {
    emit valueCommitted(m_isLongPressed);
    if (m_command)
        m_command->executeWithoutCheck(m_commandParameter);
}

void NumericControl::Increment(double incrementValue) {
    if (m_delegate)
        m_delegate->Increment(*this, incrementValue);
    else
        SetValue(ClampMinimumFirst(m_value + incrementValue, m_minimumValue, m_maximumValue));
    OnValueChanged();
}

void NumericControl::OnTextFocused() {
    m_untouchedDisplay = m_text;
    SetMixedValuesVisible(false);
    if (m_delegate)
        m_delegate->OnTextFocused(*this);
    const double shown = ShouldConvertMetricToInched() ? m_value / kMmPerInch : m_value;
    SetText(ValueAsString(shown));
    m_offered = true;
    m_typed = false;
}

// The text offered for editing is rounded: read back untouched (Enter, or
// leaving after Enter) it would change the value by merely visiting the field.
void NumericControl::OnTextCompleted() {
    if (m_offered && !m_typed) {
        SetText(m_untouchedDisplay);
        m_typed = false;
        return;
    }
    if (m_delegate) {
        m_delegate->OnTextCompleted(*this);
    } else {
        if (const std::optional<double> typed = NumberText::Parse(m_text))
            SetValue(ClampMinimumFirst(*typed, m_minimumValue, m_maximumValue));
        SetText(ValueAsString(m_value));
    }
    m_untouchedDisplay = m_text;
    m_typed = false;
    OnValueChanged();
}

double NumericControl::ButtonStep() const {
    if (m_precision != Whole)
        return 0.1;
    if (m_controlType == QLatin1String("Speed"))
        return 50;
    if (m_controlType == QLatin1String("Force"))
        return 10;
    return 1;
}

void NumericControl::OnMinusPressed() { OnButtonPressed(-1); }
void NumericControl::OnPlusPressed() { OnButtonPressed(1); }
void NumericControl::OnMinusReleased() { OnButtonReleased(); }
void NumericControl::OnPlusReleased() { OnButtonReleased(); }

void NumericControl::OnButtonPressed(double sign) {
    m_incrementValue = sign * ButtonStep();
    m_isLongPressed = false;
    StartLongPressTimer();
}

void NumericControl::OnButtonReleased() {
    EndLongPressTimer();
    if (!m_isLongPressed)
        Increment(IncrementValue());
    m_isLongPressed = false;
}

// A second press while one button is held keeps the running timer.
void NumericControl::StartLongPressTimer() {
    if (m_longPressTimer)
        return;
    m_longPressTimer = m_timerFactory([this] { OnIncrementTimerElapsed(); });
    m_longPressTimer->Start(500ms);
}

void NumericControl::EndLongPressTimer() {
    if (!m_longPressTimer)
        return;
    m_longPressTimer->Stop();
    m_longPressTimer.reset();
}

// On the GUI thread, so no step can land after the release has ended the timer.
void NumericControl::OnIncrementTimerElapsed() {
    m_isLongPressed = true;
    if (m_longPressTimer)
        m_longPressTimer->SetInterval(100ms);
    Increment(IncrementValue());
}

} // namespace controls
