import Stitchwork.Controls

// The length input (see MeasurementControl.h): millimetres shown in mm or inches.
MeasurementControlCore {
    id: core

    implicitWidth: 178
    implicitHeight: 44

    NumericControlLayout {
        anchors.fill: parent
        control: core
    }
}
