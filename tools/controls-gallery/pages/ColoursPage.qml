import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Every plain theme colour with its value in the current theme.
Grid {
    columns: 4
    columnSpacing: 12
    rowSpacing: 6

    Repeater {
        model: gallery.colorKeys
        delegate: Row {
            id: swatch
            required property string modelData
            readonly property color value: Theme.color(modelData, Theme.revision)
            spacing: 8

            Rectangle {
                width: 40
                height: 40
                radius: 6
                color: swatch.value
                border.color: Theme.DividerColor
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                AppLabel {
                    styleClass: ["ListLabelHeading"]
                    text: swatch.modelData
                }
                AppLabel {
                    styleClass: ["LabelCaptionLight"]
                    text: swatch.value.toString()
                }
            }
        }
    }
}
