import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// RGB and HSL sliders linked to a triangle, horizontal and vertical.
Row {
    spacing: 32

    Column {
        spacing: 12

        ColorTriangle {
            id: triangle
            objectName: "sliderTriangle"
            width: 200
            Component.onCompleted: setRgba(0.2, 0.45, 0.85, 0.6)
        }
        RGBSliders {
            objectName: "rgbSliders"
            width: 320
            connectedColorPicker: triangle
        }
        HSLSliders {
            objectName: "hslSliders"
            width: 320
            connectedColorPicker: triangle
        }
        AppLabel {
            styleClass: ["LabelCaptionLight"]
            text: "R " + triangle.selectedColor.r.toFixed(3) + "  G " + triangle.selectedColor.g.toFixed(3)
                  + "  B " + triangle.selectedColor.b.toFixed(3) + "  A " + triangle.selectedColor.a.toFixed(3)
        }
    }

    Row {
        spacing: 16

        RGBSliders {
            objectName: "verticalRgbSliders"
            vertical: true
            height: 320
            width: 96
            connectedColorPicker: triangle
        }
        HSLSliders {
            vertical: true
            showAlphaSlider: false
            height: 320
            width: 72
            connectedColorPicker: triangle
        }
        LuminositySlider {
            vertical: true
            height: 320
            width: 24
            connectedColorPicker: triangle
        }
        AlphaSlider {
            vertical: true
            height: 320
            width: 24
            connectedColorPicker: triangle
        }
    }
}
