import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Pages

// Back to the home network; while the subnet is searched both buttons rest
// and a busy indicator turns over the step.
WifiStepFrame {
    id: step
    required property WifiConnectionViewModel vm
    objectName: "reconnectNetwork"
    heading: Tr.tr("crafting_newconnect_reconnect_your_network")
    buttonsEnabled: !vm.ReconnectIsScanning
    onPreviousClicked: vm.ReconnectNetworkPreviousButtonClick()
    onNextClicked: vm.ReconnectNetworkNextButtonClick()
    WifiStepText { text: Tr.tr("crafting_newconnect_instruction_app_wifi_settings_to_normal") }

    BusyIndicator {
        objectName: "reconnectBusy"
        parent: step
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: step.vm.ReconnectIsScanning
        running: step.vm.ReconnectIsScanning
    }
}
