import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A stand-in layout for the yes/no question.
Rectangle {
    id: dialog
    required property CommonDialogViewModel vm
    implicitWidth: 360
    implicitHeight: 160
    radius: 16
    color: Theme.PanelButtonBackground
    Column {
        anchors.centerIn: parent
        spacing: 20
        Text { objectName: "message"; text: dialog.vm.Message; color: Theme.PrimaryTextColor; font.pixelSize: 16 }
        Row {
            spacing: 16
            Button { objectName: "left"; text: dialog.vm.LeftButtonText; onClicked: dialog.vm.LeftButtonCommand() }
            Button { objectName: "right"; text: dialog.vm.RightButtonText; onClicked: dialog.vm.RightButtonCommand() }
        }
    }
}
