#pragma once
// The one-line number input: minus, an editable number and plus. Typed text is
// taken on Enter, or when the entry loses focus after an edit; a click steps once at
// release, a held button repeats its step 500 ms after the press and then every
// 100 ms. Every commit and step goes through the value setter, then raises
// valueCommitted(repeated) and runs the command (without asking canExecute),
// also when nothing changed; repeated is true for the steps of a held button
// only. A value written from outside (a binding) only re-renders.
//
// What kind of number it is belongs to a strategy, NumericControl::IDelegate
// (measurement and angle inputs); without one it formats, parses and clamps.
//
// QML: NumericControl.qml builds the look on this core, registered as
// NumericControlCore. precision counts decimals (Whole 0, Tenths 1); a commit
// or step raises valueCommitted(repeated). The entry's text is `text`, the mark's
// visibility `mixedValuesVisible`; the look calls the core's handlers by their
// C++ names.
#include "controls/inputs/IRepeatTimer.h"
#include "shell/viewmodels/Command.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <limits>
#include <memory>

namespace controls {

class NumericControl : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(NumericControlCore)
    Q_PROPERTY(double value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(double minimumValue READ MinimumValue WRITE SetMinimumValue NOTIFY minimumValueChanged)
    Q_PROPERTY(double maximumValue READ MaximumValue WRITE SetMaximumValue NOTIFY maximumValueChanged)
    Q_PROPERTY(bool hasMixedValues READ HasMixedValues WRITE SetHasMixedValues NOTIFY hasMixedValuesChanged)
    Q_PROPERTY(QString controlType READ ControlType WRITE SetControlType NOTIFY controlTypeChanged)
    Q_PROPERTY(int precision READ PrecisionValue WRITE SetPrecisionValue NOTIFY precisionChanged)
    Q_PROPERTY(QColor borderColor READ BorderColor WRITE SetBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(shell::Command* command READ Command WRITE SetCommand NOTIFY commandChanged)
    Q_PROPERTY(QVariant commandParameter READ CommandParameter WRITE SetCommandParameter NOTIFY
                   commandParameterChanged)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(bool mixedValuesVisible READ MixedValuesVisible NOTIFY mixedValuesVisibleChanged)
public:
    enum PrecisionEnum { Whole = 0, Tenths = 1 };
    Q_ENUM(PrecisionEnum)
    enum class NumericControlType { Speed = 0, Force = 1 };

    // The strategy: it works through the control's text, properties and value
    // setter, and never raises the event or runs the command itself.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void Increment(NumericControl& control, double incrementValue) = 0;
        virtual void OnTextCompleted(NumericControl& control) = 0;
        virtual void OnTextFocused(NumericControl& control) = 0;
        virtual void ValuePropertyHandler(NumericControl& control, double d) = 0;
    };

    explicit NumericControl(QQuickItem* parent = nullptr);
    ~NumericControl() override;

    double Value() const { return m_value; }
    // Only stores (and re-renders on a change): no event, no command.
    void SetValue(double value);
    double MinimumValue() const { return m_minimumValue; }
    void SetMinimumValue(double value);
    double MaximumValue() const { return m_maximumValue; }
    void SetMaximumValue(double value);
    bool HasMixedValues() const { return m_hasMixedValues; }
    void SetHasMixedValues(bool value);
    QString ControlType() const { return m_controlType; }
    void SetControlType(const QString& value);
    PrecisionEnum Precision() const { return m_precision; }
    void SetPrecision(PrecisionEnum value);
    // QML sets it as a number: anything but Whole (0) counts as Tenths.
    int PrecisionValue() const { return m_precision; }
    void SetPrecisionValue(int value) { SetPrecision(value == Whole ? Whole : Tenths); }
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& value);
    shell::Command* Command() const { return m_command; }
    void SetCommand(shell::Command* value);
    QVariant CommandParameter() const { return m_commandParameter; }
    void SetCommandParameter(const QVariant& value);

    // The entry's text and the mixed-values mark, as the view shows them.
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    bool MixedValuesVisible() const { return m_mixedValuesVisible; }

    IDelegate* Delegate() const { return m_delegate.get(); }
    void SetDelegate(std::unique_ptr<IDelegate> value) { m_delegate = std::move(value); }
    double IncrementValue() const { return MaybeOverriddenIncrementValue(m_incrementValue); }
    void SetIncrementValue(double value) { m_incrementValue = value; }
    // Tests drive the repeat tick by tick; the default is a QTimer.
    void SetRepeatTimerFactory(RepeatTimerFactory factory) { m_timerFactory = std::move(factory); }

    QString ValueAsString(double d) const;
    bool ShouldConvertMetricToInched() const;
    // One step, with or without the delegate, then the event and the command.
    void Increment(double incrementValue);

    Q_INVOKABLE void OnTextFocused();
    Q_INVOKABLE void OnTextCompleted();
    Q_INVOKABLE void OnMinusPressed();
    Q_INVOKABLE void OnPlusPressed();
    Q_INVOKABLE void OnMinusReleased();
    Q_INVOKABLE void OnPlusReleased();

signals:
    void valueChanged();
    void minimumValueChanged();
    void maximumValueChanged();
    void hasMixedValuesChanged();
    void controlTypeChanged();
    void precisionChanged();
    void borderColorChanged();
    void commandChanged();
    void commandParameterChanged();
    void textChanged();
    void mixedValuesVisibleChanged();
    void valueCommitted(bool repeated);

protected:
    // QML sets properties in no fixed order: a value that arrived before its
    // precision or units is shown again once all are set.
    void componentComplete() override;
    virtual double MaybeOverriddenIncrementValue(double value) const { return value; }
    virtual void OnValueChanged();
    // Shows the stored value again (the reaction to a change of Value).
    void ShowValue();
    bool HasValueChangedOnce() const { return m_valueChangedOnce; }

private:
    void SetMixedValuesVisible(bool visible);
    double ButtonStep() const;
    void OnButtonPressed(double sign);
    void OnButtonReleased();
    void StartLongPressTimer();
    void EndLongPressTimer();
    void OnIncrementTimerElapsed();

    double m_value = std::numeric_limits<double>::lowest();
    double m_minimumValue = std::numeric_limits<double>::lowest();
    double m_maximumValue = std::numeric_limits<double>::max();
    bool m_hasMixedValues = false;
    QString m_controlType;
    PrecisionEnum m_precision = Whole;
    QColor m_borderColor;
    QPointer<shell::Command> m_command;
    QVariant m_commandParameter;
    QString m_text;
    // The editable text focus offered and the display text it replaced: a
    // completion of the untouched text commits nothing (it is rounded).
    bool m_offered = false; // focus offered the editable text
    bool m_typed = false;   // the user changed it since
    QString m_untouchedDisplay;
    bool m_mixedValuesVisible = true;
    bool m_valueChangedOnce = false;

    std::unique_ptr<IDelegate> m_delegate;
    double m_incrementValue = 0;
    bool m_isLongPressed = false;
    RepeatTimerFactory m_timerFactory;
    std::unique_ptr<IRepeatTimer> m_longPressTimer;
};

} // namespace controls
