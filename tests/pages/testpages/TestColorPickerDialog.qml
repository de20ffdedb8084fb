import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.TestPages

// A stand-in layout for the colour dialog: keep the colour, pick red or nearly red, or cancel.
Rectangle {
    id: dialog
    required property ColorPickerDialogStandIn vm
    implicitWidth: 280
    implicitHeight: 240
    radius: 16
    color: Theme.PanelButtonBackground
    Column {
        anchors.centerIn: parent
        spacing: 8
        Rectangle { objectName: "shown"; width: 240; height: 24; color: dialog.vm.Color; border.width: 1 }
        Button { objectName: "confirm"; width: 240; text: "OK"; onClicked: dialog.vm.Close(dialog.vm.Color) }
        Button { objectName: "pickRed"; width: 240; text: "Red"; onClicked: dialog.vm.Close(Qt.rgba(1, 0, 0, 1)) }
        Button { objectName: "pickNearlyRed"; width: 240; text: "Nearly red"; onClicked: dialog.vm.Close(Qt.rgba(0.999, 0.2, 0.4, 1)) }
        Button { objectName: "cancel"; width: 240; text: "Cancel"; onClicked: dialog.vm.Close() }
    }
}
