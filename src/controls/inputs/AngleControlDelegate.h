#pragma once
// Angles in degrees, wrapped by whole turns into (MinimumValue, MaximumValue]
// (-180 becomes 180) and shown with one decimal and "°".
#include "controls/inputs/NumericControl.h"

namespace controls {

class AngleControlDelegate final : public NumericControl::IDelegate {
public:
    void Increment(NumericControl& control, double incrementValue) override;
    void OnTextCompleted(NumericControl& control) override;
    void OnTextFocused(NumericControl& control) override;
    void ValuePropertyHandler(NumericControl& control, double d) override;

    double ClampToRange(const NumericControl& control, double value) const;
    QString ValueAsAngleString(const NumericControl& control, double d) const;
};

} // namespace controls
