import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// Type the home network's name and password by hand. "Search for networks"
// scans again; it is enabled once the location permission was granted.
Item {
    id: view
    required property NewConnectionViewModel vm

    // Shown, the name box takes the keys; Tab moves on to the password.
    onVisibleChanged: if (visible) ssidEntry.forceActiveFocus()
    Component.onCompleted: if (visible) ssidEntry.forceActiveFocus()

    Column {
        anchors.centerIn: parent
        width: 400
        spacing: 32

        NewConnectionHeading {
            objectName: "otherNetworkInfo"
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_new_connection_label_name_and_password_wifi_connection")
            HelpView.topic: "helpid_new_connection_label_name_and_password_wifi_connection"
        }
        Column {
            width: parent.width
            spacing: 8
            AppLabel {
                objectName: "ssidCaption"
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("crafting_new_connection_entry_label_name_ssid")
                HelpView.topic: "helpid_new_connection_entry_label_name_ssid"
            }
            Rectangle {
                width: parent.width
                height: 44
                radius: 12
                color: Theme.PanelTextboxBackground
                HelpView.topic: "helpid_new_connection_entry_name_ssid"
                CustomEntry {
                    id: ssidEntry
                    objectName: "ssidEntry"
                    anchors.fill: parent
                    text: view.vm.WiFiSSID
                    onTextEdited: view.vm.WiFiSSID = text
                    cornerRadius: 12
                    borderWidth: 3
                    borderColor: Theme.PanelButtonBorder
                    backgroundColor: Theme.PanelTextboxBackground
                    horizontalAlignment: TextInput.AlignLeft
                    font.family: Theme.fontFamily("PoppinsLatinRegular")
                    font.pixelSize: 14
                    color: Theme.PrimaryTextColor
                }
            }
        }
        Column {
            width: parent.width
            spacing: 8
            AppLabel {
                objectName: "otherPasswordCaption"
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("common_label_password")
                HelpView.topic: "helpid_new_connection_entry_label_ssid_password"
            }
            NewConnectionPasswordField {
                objectName: "otherPasswordField"
                vm: view.vm
                width: parent.width
                focusEntryOnToggle: true
                border.color: Theme.PanelButtonBorder
                HelpView.topic: "helpid_new_connection_entry_ssid_password"
            }
        }
        NewConnectionChoiceButton {
            objectName: "searchForNetworksButton"
            text: Tr.tr("crafting_new_connection_button_search_for_networks")
            enabled: view.vm.CanSearchForSSIDNetworks
            onClicked: view.vm.NextPageCommand(NewConnectionViewModel.EnterSSIDAndPassword)
            HelpView.topic: "helpid_new_connection_other_networks_button_search_newtworks"
        }
    }
}
