import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// No cutter was found on the network.
Item {
    id: view
    required property NewConnectionViewModel vm

    Column {
        anchors.centerIn: parent
        width: 368
        spacing: 32

        NewConnectionHeading {
            objectName: "scanUnsuccessfulMessage"
            styleClass: ["LabelBody2"]
            // Centred over the centred buttons below.
            horizontalAlignment: Text.AlignHCenter
            // Without a running mDNS resolver nothing was searched: the typed address is the way.
            text: view.vm.NetworkSearchUnavailable ? Tr.tr("crafting_new_connection_label_scan_unavailable")
                                                   : Tr.tr("crafting_new_connection_label_scan_unsuccesful")
            HelpView.topic: "helpid_new_connection_label_scan_unsuccesful"
        }
        NewConnectionScanChoices {
            vm: view.vm
            searchAgainTopic: "helpid_new_connection_scan_unsuccesful_button_trysearch_again"
            setupWifiTopic: "helpid_new_connection_scan_unsuccesful_buttonn_setup_wifi"
            enterAddressTopic: "helpid_new_connection_scan_unsuccesful_buttonn_enter_ip_manually"
        }
    }
}
