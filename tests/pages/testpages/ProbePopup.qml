import QtQuick
import Stitchwork.Shell
import Stitchwork.TestPages

PopupPage {
    id: popup
    required property ProbeViewModel vm
    Rectangle {
        objectName: "popupFrame"
        anchors.centerIn: parent
        width: 300
        height: 160
        radius: 12
        color: Theme.PanelButtonBackground
        Text { anchors.centerIn: parent; text: popup.vm.label; font.pixelSize: 24 }
    }
}
