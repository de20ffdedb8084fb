import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// Choose the home network from the scanned list and type its password; a
// tap on a row selects it. "Enter another Network" leads to typing the name.
Item {
    id: view
    required property NewConnectionViewModel vm

    // Shown, the password box takes the keys (the network is a row of the list).
    onVisibleChanged: if (visible) passwordField.entry.forceActiveFocus()
    Component.onCompleted: if (visible) passwordField.entry.forceActiveFocus()

    Column {
        anchors.centerIn: parent
        width: 400
        spacing: 24

        NewConnectionHeading {
            objectName: "enterNetworkInfo"
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_new_connection_label_enter_your_network_info")
            HelpView.topic: "helpid_new_connection_label_enter_your_network_info"
        }
        Column {
            width: parent.width
            spacing: 8
            AppLabel {
                objectName: "networkNameCaption"
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("crafting_new_connection_label_network_name")
                HelpView.topic: "helpid_new_connection_label_network_name"
            }
            AppFrame {
                objectName: "networkListFrame"
                width: 400
                height: 118
                cornerRadius: 8
                borderColor: Theme.EmbroideryHighlightColor
                ListView {
                    id: networkList
                    objectName: "networkList"
                    anchors.fill: parent
                    clip: true
                    model: view.vm.SSIDs
                    boundsBehavior: Flickable.StopAtBounds
                    HelpView.topic: "helpid_new_connection_ssid_list_items"
                    Rectangle {
                        z: -1
                        anchors.fill: parent
                        color: Theme.EmbroideryPanelColor
                    }
                    delegate: NewConnectionListRow {
                        separator: true
                        onTapped: (item) => view.vm.SSIDEntryTappedCommand(item)
                    }
                }
            }
        }
        Column {
            width: parent.width
            spacing: 8
            AppLabel {
                objectName: "passwordCaption"
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("common_label_password")
                HelpView.topic: "helpid_new_connection_label_password"
            }
            NewConnectionPasswordField {
                id: passwordField
                objectName: "passwordField"
                vm: view.vm
                width: 400
                border.color: Theme.SecondaryTextColor
                HelpView.topic: "helpid_new_connection_entry_user_password"
            }
        }
        NewConnectionChoiceButton {
            objectName: "enterAnotherNetworkButton"
            text: Tr.tr("crafting_new_connection_button_enter_another_network")
            onClicked: view.vm.NextPageCommand(NewConnectionViewModel.OtherWiFiNetwork)
            HelpView.topic: "helpid_new_connection_button_enter_other_newtwork"
        }
    }
}
