import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The cutters a search found, one row each; a tap names that one on the save step.
Item {
    id: view
    required property NewConnectionViewModel vm

    Column {
        anchors.centerIn: parent
        width: 368
        spacing: 24

        NewConnectionHeading {
            objectName: "scanSuccessfulMessage"
            styleClass: ["LabelBody2"]
            horizontalAlignment: Text.AlignLeft
            text: Tr.tr("crafting_new_connection_label_scan_succesful")
            HelpView.topic: "helpid_new_connection_label_scan_succesful"
        }
        Rectangle {
            width: parent.width
            height: 136
            color: Theme.EmbroideryPanelColor
            HelpView.topic: "helpid_new_connection_machine_names_list"
            ListView {
                id: machineList
                objectName: "machineList"
                anchors.fill: parent
                clip: true
                model: view.vm.MachineNameItems
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: NewConnectionListRow {
                    onTapped: (item) => view.vm.MachineSelectCommand(item)
                }
            }
        }
        NewConnectionScanChoices {
            vm: view.vm
            searchAgainTopic: "helpid_new_connection_scan_succesful_button_try_search_again"
            setupWifiTopic: "helpid_new_connection_scan_succesful_button_setup_wifi"
            enterAddressTopic: "helpid_new_connection_scan_succesful_button_enter_ip_manually"
        }
    }
}
