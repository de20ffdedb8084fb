#pragma once
// A compact stepper: minus, an editable number and plus, stepping by 1 or 0.1
// with no command and no repeat. Every value the control sets is rounded to
// one decimal and, for Whole, to a whole number (halves to even), then raises
// valueCommitted(), also when nothing changed. Plus tests only the maximum and
// minus only the minimum; a text that does not parse stays as typed.
//
// QML (Stepper.qml on StepperCore): BorderColor, MinimumValue, MaximumValue,
// Value, Precision become borderColor, minimumValue, maximumValue, value,
// precision (Whole 0, Tenths 1); ValueChanged is valueCommitted(). Writing
// `value` from QML (a binding) stores it as it is and re-renders; SetValue is
// the control's own setter. The entry's text is `text`.
#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace controls {

class Stepper : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(StepperCore)
    Q_PROPERTY(double value READ Value WRITE StoreValue NOTIFY valueChanged)
    Q_PROPERTY(double minimumValue READ MinimumValue WRITE SetMinimumValue NOTIFY minimumValueChanged)
    Q_PROPERTY(double maximumValue READ MaximumValue WRITE SetMaximumValue NOTIFY maximumValueChanged)
    Q_PROPERTY(int precision READ PrecisionValue WRITE SetPrecisionValue NOTIFY precisionChanged)
    Q_PROPERTY(QColor borderColor READ BorderColor WRITE SetBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
public:
    enum PrecisionEnum { Whole = 0, Tenths = 1 };
    Q_ENUM(PrecisionEnum)

    explicit Stepper(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    double Value() const { return m_value; }
    // The control's setter: rounds, stores, raises the event.
    void SetValue(double value);
    // A value from outside: stored unrounded, shown, no event.
    void StoreValue(double value);
    double MinimumValue() const { return m_minimumValue; }
    void SetMinimumValue(double value);
    double MaximumValue() const { return m_maximumValue; }
    void SetMaximumValue(double value);
    PrecisionEnum Precision() const { return m_precision; }
    void SetPrecision(PrecisionEnum value);
    // QML sets it as a number: anything but Whole (0) counts as Tenths.
    int PrecisionValue() const { return m_precision; }
    void SetPrecisionValue(int value) { SetPrecision(value == Whole ? Whole : Tenths); }
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& value);
    QString Text() const { return m_text; }
    void SetText(const QString& text);

    QString ValueAsString(double d) const;

    Q_INVOKABLE void OnMinusClicked();
    Q_INVOKABLE void OnPlusClicked();
    Q_INVOKABLE void OnTextCompleted();

signals:
    void valueChanged();
    void minimumValueChanged();
    void maximumValueChanged();
    void precisionChanged();
    void borderColorChanged();
    void textChanged();
    void valueCommitted();

protected:
    // QML sets properties in no fixed order: a value that arrived before its
    // precision is shown again once all are set.
    void componentComplete() override;
    virtual void OnValueChanged() { emit valueCommitted(); }

private:
    double Step() const { return m_precision == Whole ? 1 : 0.1; }

    double m_value = std::numeric_limits<double>::lowest();
    double m_minimumValue = std::numeric_limits<double>::lowest();
    double m_maximumValue = std::numeric_limits<double>::max();
    PrecisionEnum m_precision = Whole;
    QColor m_borderColor;
    QString m_text;
    bool m_valueChangedOnce = false;
};

} // namespace controls
