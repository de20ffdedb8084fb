import QtQuick
import Stitchwork.Shell

// "TextTabButtonTemplate": the radio button's text centred on the tile in
// "PoppinsSemiBold" 16, in the button's text colour.
TabFrameTemplate {
    id: root

    implicitWidth: caption.implicitWidth
    implicitHeight: caption.implicitHeight

    Text {
        id: caption
        objectName: "caption"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.control ? root.control.text : ""
        font: Theme.font("PoppinsSemiBold", 16)
        color: root.control ? root.control.textColor : Theme.PrimaryTextColor
    }
}
