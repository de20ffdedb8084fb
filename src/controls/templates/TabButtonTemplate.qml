import QtQuick
import Stitchwork.Shell

// "TabButtonTemplate": the radio button's glyph (its text) at 44 centred on
// the tile, in the button's text colour.
TabFrameTemplate {
    id: root

    implicitWidth: 56
    implicitHeight: 56

    Text {
        objectName: "icon"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.control ? root.control.text : ""
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: root.control ? root.control.textColor : Theme.PrimaryTextColor
    }
}
