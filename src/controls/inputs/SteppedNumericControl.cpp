#include "controls/inputs/SteppedNumericControl.h"

#include "controls/inputs/StoreProperty.h"

namespace controls {

void SteppedNumericControl::SetStepValue(double value) {
    StoreProperty(this, m_stepValue, value, &SteppedNumericControl::stepValueChanged);
}

// The sign of the table step times StepValue; 0 for 0 and NaN.
double SteppedNumericControl::MaybeOverriddenIncrementValue(double value) const {
    if (value > 0)
        return m_stepValue;
    if (value < 0)
        return -m_stepValue;
    return 0;
}

} // namespace controls
