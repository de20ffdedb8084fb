#include "controls/inputs/AngleControl.h"

#include "controls/inputs/AngleControlDelegate.h"

namespace controls {

AngleControl::AngleControl(QQuickItem* parent) : NumericControl(parent) {
    SetDelegate(std::make_unique<AngleControlDelegate>());
    SetMinimumValue(-180);
    SetMaximumValue(180);
}

} // namespace controls
