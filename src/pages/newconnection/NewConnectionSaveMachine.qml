import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The last step: the connection is confirmed; the user may rename the cutter
// before OK saves it.
Item {
    id: view
    required property NewConnectionViewModel vm

    // Shown, the name box takes the keys: the name is typed at once.
    onVisibleChanged: if (visible) nameEntry.forceActiveFocus()
    Component.onCompleted: if (visible) nameEntry.forceActiveFocus()

    Column {
        anchors.centerIn: parent
        width: 368
        spacing: 24

        NewConnectionHeading {
            objectName: "saveMachineInfo"
            styleClass: ["LabelBody2"]
            horizontalAlignment: Text.AlignLeft
            text: Tr.tr("crafting_new_connection_label_enter_machine_name_info")
            HelpView.topic: "helpid_new_connection_label_enter_machine_name_info"
        }
        Rectangle {
            width: parent.width
            height: 44
            radius: 12
            color: Theme.PanelTextboxBackground
            CustomEntry {
                id: nameEntry
                objectName: "machineNameEntry"
                anchors.fill: parent
                text: view.vm.SaveMachineName
                onTextEdited: view.vm.SaveMachineName = text
                onAccepted: view.vm.MachineNameCompleted()
                cornerRadius: 12
                borderWidth: 3
                borderColor: Theme.PanelButtonBorder
                backgroundColor: Theme.PanelTextboxBackground
                horizontalAlignment: TextInput.AlignLeft
                font.family: Theme.fontFamily("PoppinsLatinRegular")
                font.pixelSize: 14
                color: Theme.PrimaryTextColor
                HelpView.topic: "helpid_new_connection_entry_machine_name"
            }
        }
    }
}
