import Stitchwork.Controls

// The number input stepping by stepValue (see SteppedNumericControl.h).
SteppedNumericControlCore {
    id: core

    implicitWidth: 178
    implicitHeight: 44

    NumericControlLayout {
        anchors.fill: parent
        control: core
    }
}
