import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The cutter is on the home network; Done closes the wizard.
WifiStepFrame {
    required property WifiConnectionViewModel vm
    objectName: "connectionSuccessful"
    heading: Tr.tr("crafting_newconnect_connect_success_title")
    showLeft: false
    rightText: Tr.tr("crafting_button_label_done")
    WifiStepText { text: Tr.tr("crafting_newconnect_connect_success_message") }
    onNextClicked: vm.DoneButtonClick()
}
