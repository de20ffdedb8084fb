#include "controls/inputs/PercentageControl.h"

#include "controls/ControlServices.h"
#include "controls/inputs/NumberText.h"
#include "controls/inputs/StoreProperty.h"
#include "controls/picker/PickerDialogRequest.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QLocale>

namespace controls {

PercentageControl::PercentageControl(QQuickItem* parent) : QQuickItem(parent) {}

QString PercentageControl::ValueText(double value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 1) + QLatin1Char('%');
}

void PercentageControl::SetValue(double value) {
    StoreValue(value);
    OnValueChanged();
}

void PercentageControl::StoreValue(double value) {
    if (StoreProperty(this, m_value, value, &PercentageControl::valueChanged))
        SetText(ValueText(value));
}

void PercentageControl::OnValueChanged() {
    emit valueCommitted();
    if (m_command)
        m_command->executeWithoutCheck(m_commandParameter);
}

void PercentageControl::SetMinimumValue(double value) {
    StoreProperty(this, m_minimumValue, value, &PercentageControl::minimumValueChanged);
}

void PercentageControl::SetMaximumValue(double value) {
    StoreProperty(this, m_maximumValue, value, &PercentageControl::maximumValueChanged);
}

void PercentageControl::SetBorderColor(const QColor& value) {
    StoreProperty(this, m_borderColor, value, &PercentageControl::borderColorChanged);
}

void PercentageControl::SetCommand(shell::Command* value) {
    if (value == m_command)
        return;
    m_command = value;
    emit commandChanged();
}

void PercentageControl::SetCommandParameter(const QVariant& value) {
    if (value == m_commandParameter)
        return;
    m_commandParameter = value;
    emit commandParameterChanged();
}

void PercentageControl::SetText(const QString& text) {
    // Any edit after focus counts as typed, even one that ends on the offered text.
    if (m_offered && text != m_text)
        m_typed = true;
    StoreProperty(this, m_text, text, &PercentageControl::textChanged);
}

double PercentageControl::ClampToRange(double value) const {
    if (m_minimumValue > value)
        value = m_minimumValue;
    if (value > m_maximumValue)
        value = m_maximumValue;
    return value;
}

QStringList PercentageControl::PresetTexts() const {
    QStringList texts;
    for (const int preset : Presets) {
        if (m_minimumValue <= preset && preset <= m_maximumValue)
            texts << QString::number(preset) + QLatin1Char('%');
    }
    return texts;
}

void PercentageControl::OnTextFocused() {
    m_untouchedDisplay = m_text;
    QString text = m_text;
    while (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    SetText(text);
    m_offered = true;
    m_typed = false;
}

// The shown number is rounded: read back untouched it would change the value.
void PercentageControl::OnTextCompleted() {
    if (m_offered && !m_typed) {
        SetText(m_untouchedDisplay);
        m_typed = false;
        return;
    }
    const QString number = m_text.section(QLatin1Char('%'), 0, 0);
    // Empty, or no number: the value stays (storing 0 would collapse the selection).
    if (const std::optional<double> typed = NumberText::Parse(number))
        SetValue(ClampToRange(*typed));
    SetText(ValueText(m_value));
    m_untouchedDisplay = m_text;
    m_typed = false;
}

void PercentageControl::OnPickerClicked() {
    ControlServices* services = PickerDialogRequest::ServicesForTap(this);
    if (services)
        shell::FireAndForgetSafeAsync(PickPreset(services->Dialogs()));
}

QCoro::Task<> PercentageControl::PickPreset(shell::IDialogService& dialogs) {
    QPointer<PercentageControl> self(this);
    m_presetRows.clear();
    shell::PickerItems rows;
    for (const QString& text : PresetTexts()) {
        m_presetRows.push_back(std::make_unique<shell::PickerItem>(text));
        rows.append(m_presetRows.back().get());
    }
    const shell::PickerItem* chosen = co_await PickerDialogRequest::ChooseAsync(dialogs, rows);
    if (!self || !chosen)
        co_return;
    SetText(chosen->Text());
    OnTextCompleted();
}

} // namespace controls
