#include "controls/inputs/MeasurementControl.h"

#include "controls/inputs/StoreProperty.h"

namespace controls {

MeasurementControl::MeasurementControl(QQuickItem* parent) : NumericControl(parent) {
    SetDelegate(std::make_unique<MeasurementControlDelegate>());
}

// None when a caller has put another strategy in its place.
MeasurementControlDelegate* MeasurementControl::MeasurementDelegate() const {
    return dynamic_cast<MeasurementControlDelegate*>(Delegate());
}

void MeasurementControl::SetMeasurementUnits(shell::MeasurementUnitsEnum value) {
    if (!StoreProperty(this, m_measurementUnits, value, &MeasurementControl::measurementUnitsChanged))
        return;
    MeasurementControlDelegate* measurement = MeasurementDelegate();
    if (measurement)
        measurement->SetMeasurementUnits(value);
    // Before a value arrives the entry stays empty.
    if (measurement && HasValueChangedOnce())
        measurement->ValuePropertyHandler(*this, Value());
}

void MeasurementControl::SetMeasurementUnitsValue(int value) {
    SetMeasurementUnits(value == static_cast<int>(shell::MeasurementUnitsEnum::Imperial)
                            ? shell::MeasurementUnitsEnum::Imperial
                            : shell::MeasurementUnitsEnum::Metric);
}

void MeasurementControl::SetUseUnitsConverters(bool value) {
    if (!StoreProperty(this, m_useUnitsConverters, value, &MeasurementControl::useUnitsConvertersChanged))
        return;
    if (MeasurementControlDelegate* measurement = MeasurementDelegate())
        measurement->SetUseUnitsConverters(value);
}

} // namespace controls
