import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages

// Join the cutter's own network from this computer, with the passphrase in use.
WifiStepFrame {
    id: step
    required property WifiConnectionViewModel vm
    objectName: "connectMachineWifi"
    heading: Tr.tr("crafting_newconnect_connection_machine_wifi")
    WifiStepText { text: Tr.tr("crafting_newconnect_instruction_wifi_settings_select") }
    WifiStepText {
        objectName: "passphraseText"
        // The table's text names the factory digits; the passphrase in use stands in their place.
        text: Tr.tr("crafting_newconnect_instruction_enter_pavonis_default_password").replace("90817253", step.vm.AccessPointPassphrase)
    }
    onPreviousClicked: step.vm.ConnectMachineWifiPreviousButtonClick()
    onNextClicked: step.vm.ConnectMachineWifiNextButtonClick()
}
