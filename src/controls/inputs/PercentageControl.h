#pragma once
// A percentage typed or picked from presets. The entry shows `value` as
// "150.0%" (one decimal, the current culture, no grouping) from its first
// change on; focus strips trailing "%" for editing. A commit (Enter, focus
// loss, a chosen preset) takes the text before the first "%", clamps a number
// into minimumValue..maximumValue and sets it through the control's setter,
// which raises valueCommitted() and runs `command` with `commandParameter`
// (without asking canExecute), also when nothing changed; the entry then
// shows the value again. A text that does not parse, an empty one (also one
// beginning with "%") and texts naming NaN or an infinity leave `value` as it
// was. The preset button passes the shared double-tap guard, then offers 25,
// 50, 75, 100, 150, 200, 300 and 400 % within the range in "PickerDialog".
//
// QML: PercentageControl.qml builds the look on PercentageControlCore. A commit
// raises valueCommitted(); writing `value` from QML (a binding) only stores and
// re-renders. The entry's text is `text`.
#include "shell/dialogs/PickerItem.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <vector>

namespace shell {
class Command;
class IDialogService;
} // namespace shell

namespace controls {

class PercentageControl : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PercentageControlCore)
    Q_PROPERTY(double value READ Value WRITE StoreValue NOTIFY valueChanged)
    Q_PROPERTY(double minimumValue READ MinimumValue WRITE SetMinimumValue NOTIFY minimumValueChanged)
    Q_PROPERTY(double maximumValue READ MaximumValue WRITE SetMaximumValue NOTIFY maximumValueChanged)
    Q_PROPERTY(QColor borderColor READ BorderColor WRITE SetBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(shell::Command* command READ Command WRITE SetCommand NOTIFY commandChanged)
    Q_PROPERTY(QVariant commandParameter READ CommandParameter WRITE SetCommandParameter NOTIFY
                   commandParameterChanged)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
public:
    static constexpr std::array<int, 8> Presets{25, 50, 75, 100, 150, 200, 300, 400};

    explicit PercentageControl(QQuickItem* parent = nullptr);

    double Value() const { return m_value; }
    // The control's setter: stores, raises the event, runs the command.
    void SetValue(double value);
    // A value from outside: stored and shown, no event.
    void StoreValue(double value);
    double MinimumValue() const { return m_minimumValue; }
    void SetMinimumValue(double value);
    double MaximumValue() const { return m_maximumValue; }
    void SetMaximumValue(double value);
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& value);
    shell::Command* Command() const { return m_command; }
    void SetCommand(shell::Command* value);
    QVariant CommandParameter() const { return m_commandParameter; }
    void SetCommandParameter(const QVariant& value);
    QString Text() const { return m_text; }
    void SetText(const QString& text);

    double ClampToRange(double value) const;
    // The presets the range holds, in order, as the dialog shows them ("25%").
    QStringList PresetTexts() const;

    Q_INVOKABLE void OnTextFocused();
    Q_INVOKABLE void OnTextCompleted();
    Q_INVOKABLE void OnPickerClicked();

signals:
    void valueChanged();
    void minimumValueChanged();
    void maximumValueChanged();
    void borderColorChanged();
    void commandChanged();
    void commandParameterChanged();
    void textChanged();
    void valueCommitted();

protected:
    virtual void OnValueChanged();

private:
    static QString ValueText(double value);
    QCoro::Task<> PickPreset(shell::IDialogService& dialogs);

    double m_value = 0;
    double m_minimumValue = 0;
    double m_maximumValue = 400;
    QColor m_borderColor;
    QPointer<shell::Command> m_command;
    QVariant m_commandParameter;
    QString m_text;
    // As the numeric input: the untouched editable text and the display it replaced.
    bool m_offered = false; // focus offered the editable text
    bool m_typed = false;   // the user changed it since
    QString m_untouchedDisplay;
    // The rows of the latest preset list, kept until the next: the dialog's
    // view may outlive its answer a little.
    std::vector<std::unique_ptr<shell::PickerItem>> m_presetRows;
};

} // namespace controls
