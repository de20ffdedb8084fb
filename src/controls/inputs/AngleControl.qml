import Stitchwork.Controls

// The rotation input (see AngleControl.h): degrees wrapped into (-180, 180].
AngleControlCore {
    id: core

    implicitWidth: 178
    implicitHeight: 44

    NumericControlLayout {
        anchors.fill: parent
        control: core
    }
}
