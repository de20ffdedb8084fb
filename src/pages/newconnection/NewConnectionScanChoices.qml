import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The three ways on from a search's result: search again, set up the
// cutter's Wi-Fi, or type its address. Each result page gives its own topics.
Column {
    id: choices
    required property NewConnectionViewModel vm
    property string searchAgainTopic
    property string setupWifiTopic
    property string enterAddressTopic

    x: 48
    width: parent ? parent.width - 96 : 256
    spacing: 16

    NewConnectionChoiceButton {
        objectName: "searchAgainButton"
        text: Tr.tr("crafting_new_connection_button_try_searching_again")
        onClicked: choices.vm.ScanPageTrySearchingAgainCmd()
        HelpView.topic: choices.searchAgainTopic
    }
    NewConnectionChoiceButton {
        objectName: "setupWifiButton"
        text: Tr.tr("crafting_new_connection_button_setup_wifi_on_machine")
        onClicked: choices.vm.NextPageCommand(NewConnectionViewModel.WifiSetUpMenu)
        HelpView.topic: choices.setupWifiTopic
    }
    NewConnectionChoiceButton {
        objectName: "enterAddressButton"
        text: Tr.tr("crafting_new_connection_button_enter_ip_adress_manually")
        onClicked: choices.vm.NextPageCommand(NewConnectionViewModel.EnterIPManually)
        HelpView.topic: choices.enterAddressTopic
    }
}
