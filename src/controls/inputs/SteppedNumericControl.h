#pragma once
// A plain numeric input whose buttons step by StepValue (the pressed button
// gives only the direction), for clicks and repeats alike. QML:
// SteppedNumericControl.qml on SteppedNumericControlCore; StepValue is stepValue.
#include "controls/inputs/NumericControl.h"

namespace controls {

class SteppedNumericControl : public controls::NumericControl {
    Q_OBJECT
    QML_NAMED_ELEMENT(SteppedNumericControlCore)
    Q_PROPERTY(double stepValue READ StepValue WRITE SetStepValue NOTIFY stepValueChanged)
public:
    explicit SteppedNumericControl(QQuickItem* parent = nullptr) : NumericControl(parent) {}

    double StepValue() const { return m_stepValue; }
    void SetStepValue(double value);

signals:
    void stepValueChanged();

protected:
    double MaybeOverriddenIncrementValue(double value) const override;

private:
    double m_stepValue = 1;
};

} // namespace controls
