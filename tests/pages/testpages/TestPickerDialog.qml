import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A stand-in layout for the list picker.
Rectangle {
    id: dialog
    required property PickerDialogViewModel vm
    implicitWidth: 300
    implicitHeight: list.implicitHeight + 40
    radius: 16
    color: Theme.PanelButtonBackground
    Column {
        id: list
        anchors.centerIn: parent
        spacing: 8
        Repeater {
            model: dialog.vm.Items
            delegate: Button {
                required property var modelData
                required property int index
                objectName: "item_" + index
                width: 240
                text: modelData.Text
                onClicked: dialog.vm.Selected(modelData)
            }
        }
        Button { objectName: "close"; width: 240; text: "Close"; onClicked: dialog.vm.Close() }
    }
}
