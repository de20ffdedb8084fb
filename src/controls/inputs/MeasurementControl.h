#pragma once
// A length input: Value in millimetres, shown in the measurement units.
// QML (MeasurementControl.qml on MeasurementControlCore): MeasurementUnits and
// UseUnitsConverters become measurementUnits (Metric 0, Imperial 1) and
// useUnitsConverters; the rest as NumericControl.
#include "controls/inputs/MeasurementControlDelegate.h"
#include "controls/inputs/NumericControl.h"

namespace controls {

class MeasurementControl : public controls::NumericControl {
    Q_OBJECT
    QML_NAMED_ELEMENT(MeasurementControlCore)
    Q_PROPERTY(int measurementUnits READ MeasurementUnitsValue WRITE SetMeasurementUnitsValue NOTIFY
                   measurementUnitsChanged)
    Q_PROPERTY(bool useUnitsConverters READ UseUnitsConverters WRITE SetUseUnitsConverters NOTIFY
                   useUnitsConvertersChanged)
public:
    explicit MeasurementControl(QQuickItem* parent = nullptr);

    shell::MeasurementUnitsEnum MeasurementUnits() const { return m_measurementUnits; }
    // The text switches unit at once; nothing is committed.
    void SetMeasurementUnits(shell::MeasurementUnitsEnum value);
    bool UseUnitsConverters() const { return m_useUnitsConverters; }
    void SetUseUnitsConverters(bool value);

signals:
    void measurementUnitsChanged();
    void useUnitsConvertersChanged();

private:
    int MeasurementUnitsValue() const { return static_cast<int>(m_measurementUnits); }
    void SetMeasurementUnitsValue(int value);
    MeasurementControlDelegate* MeasurementDelegate() const;

    shell::MeasurementUnitsEnum m_measurementUnits = shell::MeasurementUnitsEnum::Metric;
    bool m_useUnitsConverters = false;
};

} // namespace controls
