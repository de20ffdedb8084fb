import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages

// The cutter's address on its own access point.
WifiAddressStep {
    required property WifiConnectionViewModel vm
    objectName: "enterMachineAddress"
    heading: Tr.tr("crafting_newconnect_enter_machine_address")
    found: Tr.tr("crafting_newconnect_temp_ip_detected")
    address: vm.EnterMachineAddressText
    onTyped: (text) => vm.EnterMachineAddressText = text
    onRefresh: vm.EnterMachineAddressRefreshButtonClick()
    onPreviousClicked: vm.EnterMachineAddressPreviousButtonClick()
    onNextClicked: vm.EnterMachineAddressNextButtonClick()
}
