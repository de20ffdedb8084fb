#pragma once
// Lengths held in millimetres, shown and typed in millimetres (" mm") or in
// inches (the inch mark "), by the units alone. Steps stay millimetres.
#include "controls/inputs/NumericControl.h"
#include "shell/MeasurementUnitsEnum.h"

namespace controls {

class MeasurementControlDelegate final : public NumericControl::IDelegate {
public:
    shell::MeasurementUnitsEnum MeasurementUnits() const { return m_measurementUnits; }
    void SetMeasurementUnits(shell::MeasurementUnitsEnum value) { m_measurementUnits = value; }
    // Kept as the page sets it; what is shown and typed follows the units alone.
    bool UseUnitsConverters() const { return m_useUnitsConverters; }
    void SetUseUnitsConverters(bool value) { m_useUnitsConverters = value; }

    void Increment(NumericControl& control, double incrementValue) override;
    void OnTextCompleted(NumericControl& control) override;
    void OnTextFocused(NumericControl& control) override;
    void ValuePropertyHandler(NumericControl& control, double d) override;

    double ClampToRange(const NumericControl& control, double value) const;
    QString ValueAsMeasurementString(const NumericControl& control, double d) const;

private:
    shell::MeasurementUnitsEnum m_measurementUnits = shell::MeasurementUnitsEnum::Metric;
    bool m_useUnitsConverters = false;
};

} // namespace controls
