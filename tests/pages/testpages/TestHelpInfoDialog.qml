import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A stand-in layout for the help-info popup.
Rectangle {
    id: dialog
    required property HelpInfoPopupViewModel vm
    implicitWidth: 320
    implicitHeight: 140
    radius: 16
    color: Theme.PanelButtonBackground
    Button { objectName: "ok"; anchors.centerIn: parent; text: "OK"; onClicked: dialog.vm.OkButtonCommand(null) }
}
