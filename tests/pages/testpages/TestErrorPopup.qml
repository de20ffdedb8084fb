import QtQuick
import Stitchwork.Shell

// A stand-in layout for the error popup page.
PopupPage {
    id: popup
    required property ErrorPopupPageViewModel vm
    Rectangle {
        anchors.centerIn: parent
        width: 360
        height: 160
        radius: 12
        color: Theme.PanelButtonBackground
        Column {
            anchors.centerIn: parent
            spacing: 12
            Text { objectName: "title"; text: popup.vm.Title; font.pixelSize: 20; font.bold: true; color: Theme.PrimaryTextColor }
            Text { objectName: "message"; text: popup.vm.Message; color: Theme.PrimaryTextColor }
        }
    }
}
