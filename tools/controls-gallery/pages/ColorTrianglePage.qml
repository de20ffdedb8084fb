import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The colour triangle (turned with its hue, and unturned) with the colour it shows.
Row {
    spacing: 32

    Column {
        spacing: 12

        CustomColorTriangle {
            id: triangle
            objectName: "colorTriangle"
            width: 320
            Component.onCompleted: setRgba(0.2, 0.45, 0.85, 1)
        }
        Row {
            spacing: 12

            Rectangle {
                width: 48
                height: 48
                radius: 6
                color: triangle.selectedColor.color
                border.color: Theme.DividerColor
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                AppLabel {
                    styleClass: ["ListLabelHeading"]
                    text: triangle.selectedColor.color.toString().toUpperCase()
                }
                AppLabel {
                    styleClass: ["LabelCaptionLight"]
                    text: "H " + triangle.selectedColor.hue.toFixed(3) + "  S " + triangle.selectedColor.saturation.toFixed(3)
                          + "  L " + triangle.selectedColor.luminosity.toFixed(3) + "  scrolling "
                          + (triangle.isScrollEnabled ? "on" : "off")
                }
            }
        }
    }

    ColorTriangle {
        width: 200
        rotateTriangleByHue: false
        connectedColorPicker: triangle
    }
}
