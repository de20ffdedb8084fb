import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// Is the cutter on the home network? Yes and Don't Know search for it, No
// leads to the Wi-Fi set-up menu. Nothing reacts while a search runs.
Item {
    id: view
    required property NewConnectionViewModel vm

    Column {
        anchors.centerIn: parent
        width: 400
        spacing: 32
        enabled: !view.vm.IsShowingScanningSpinner

        NewConnectionHeading {
            objectName: "wifiSetupHeading"
            text: Tr.tr("crafting_new_connection_label_is_machine_on_network")
        }
        NewConnectionHeading {
            objectName: "wifiSetupBody"
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_new_connection_label_wifi_setup")
            HelpView.topic: "helpid_new_connection_label_wifi_setup"
        }
        Column {
            width: parent.width
            spacing: 16
            NewConnectionChoiceButton {
                objectName: "yesButton"
                text: Tr.tr("common_btn_yes")
                enabled: !view.vm.IsShowingScanningSpinner
                onClicked: view.vm.WifiSetupConnectedYesCommand()
                HelpView.topic: "helpid_new_connection_wifi_setup_button_yes"
            }
            NewConnectionChoiceButton {
                objectName: "noButton"
                text: Tr.tr("common_btn_no")
                enabled: !view.vm.IsShowingScanningSpinner
                onClicked: view.vm.NextPageCommand(NewConnectionViewModel.WifiSetUpMenu)
                HelpView.topic: "helpid_new_connection_wifi_setup_button_no"
            }
            NewConnectionChoiceButton {
                objectName: "dontKnowButton"
                text: Tr.tr("crafting_common_label_dont_know")
                enabled: !view.vm.IsShowingScanningSpinner
                onClicked: view.vm.WifiSetupConnectedDontKnowCommand()
                HelpView.topic: "helpid_new_connection_wifi_setup_button_dont_know"
            }
        }
    }
}
