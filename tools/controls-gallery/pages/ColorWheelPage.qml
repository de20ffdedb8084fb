import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The colour circle and the colour wheel (horizontal and vertical, with both
// sliders), all linked to a triangle.
Row {
    spacing: 32

    Column {
        spacing: 12

        ColorTriangle {
            id: triangle
            objectName: "wheelTriangle"
            width: 160
            Component.onCompleted: setRgba(0.85, 0.35, 0.2, 0.7)
        }
        ColorCircle {
            objectName: "colorCircle"
            width: 160
            connectedColorPicker: triangle
        }
        ColorCircle {
            width: 120
            showLuminosityWheel: false
            connectedColorPicker: triangle
        }
    }

    ColorWheel {
        objectName: "colorWheel"
        width: 240
        showLuminositySlider: true
        showAlphaSlider: true
        connectedColorPicker: triangle
    }

    ColorWheel {
        width: 300
        vertical: true
        showLuminositySlider: true
        showAlphaSlider: true
        connectedColorPicker: triangle
    }
}
