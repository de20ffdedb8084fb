import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages

// The cutter's new address on the home network, remembered for next time.
WifiAddressStep {
    required property WifiConnectionViewModel vm
    objectName: "enterFinalMachineAddress"
    heading: Tr.tr("crafting_newconnect_enter_final_address")
    found: Tr.tr("crafting_newconnect_final_ip_detected")
    address: vm.FinalMachineIPAddress
    onTyped: (text) => vm.FinalMachineIPAddress = text
    onRefresh: vm.EnterFinalMachineAddressRefreshButtonClick()
    onPreviousClicked: vm.EnterFinalMachineAddressPreviousButtonClick()
    onNextClicked: vm.EnterFinalMachineAddressNextButtonClick()
}
