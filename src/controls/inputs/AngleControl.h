#pragma once
// A rotation input: degrees wrapped into (-180, 180]. QML: AngleControl.qml on
// AngleControlCore, with the properties of NumericControl.
#include "controls/inputs/NumericControl.h"

namespace controls {

class AngleControl : public controls::NumericControl {
    Q_OBJECT
    QML_NAMED_ELEMENT(AngleControlCore)
public:
    explicit AngleControl(QQuickItem* parent = nullptr);
};

} // namespace controls
