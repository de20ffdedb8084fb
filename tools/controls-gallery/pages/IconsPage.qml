import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Every glyph of the icon font with its code point.
Grid {
    columns: 18
    columnSpacing: 2
    rowSpacing: 2

    Repeater {
        model: gallery.icons
        delegate: Rectangle {
            id: cell
            required property var modelData
            width: 66
            height: 60
            radius: 4
            color: Theme.BackgroundColor

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 4
                font: Theme.font("FontIcons", 32)
                color: Theme.PrimaryTextColor
                text: cell.modelData.glyph
            }
            AppLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                styleClass: ["LabelCaptionLight"]
                font.pixelSize: 10
                text: cell.modelData.code
            }
        }
    }
}
