import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.TestPages

Rectangle {
    id: dialog
    required property ProbeViewModel vm
    implicitWidth: 320
    implicitHeight: 140
    radius: 25
    color: Theme.PanelButtonBackground
    Row {
        anchors.centerIn: parent
        spacing: 16
        Button { objectName: "yes"; text: "Yes"; onClicked: dialog.vm.close("yes") }
        Button { objectName: "no"; text: "No"; onClicked: dialog.vm.close("no") }
    }
}
