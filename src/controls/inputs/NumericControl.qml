import Stitchwork.Controls

// The number input (see NumericControl.h): a plain number between minus and plus.
NumericControlCore {
    id: core

    implicitWidth: 178
    implicitHeight: 44

    NumericControlLayout {
        anchors.fill: parent
        control: core
    }
}
