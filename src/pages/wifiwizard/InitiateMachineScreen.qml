import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages

// Switch the cutter on; Cancel closes the wizard.
WifiStepFrame {
    required property WifiConnectionViewModel vm
    objectName: "initiateMachine"
    heading: Tr.tr("crafting_newconnect_initiate_machine")
    leftText: Tr.tr("emb_btn_cancel")
    WifiStepText { text: Tr.tr("crafting_newconnect_power_on_pavonis") }
    WifiStepText { text: Tr.tr("crafting_newconnect_instruction_reset_to_factory_default") }
    onPreviousClicked: vm.InitiateMachineCancelButtonClick()
    onNextClicked: vm.InitiateMachineNextButtonClick()
}
