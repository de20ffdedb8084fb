import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The home network's name and password and the cutter's Host IP there (or Auto).
WifiStepFrame {
    id: step
    required property WifiConnectionViewModel vm
    objectName: "enterNetworkInfo"
    heading: Tr.tr("crafting_newconnect_enter_network_info")
    onPreviousClicked: vm.EnterNetworkInfoPreviousButtonClick()
    onNextClicked: vm.EnterNetworkInfoNextButtonClick()
    // Shown, the name box takes the keys; Tab moves on to the password.
    onVisibleChanged: if (visible) ssidEntry.forceActiveFocus()
    Component.onCompleted: if (visible) ssidEntry.forceActiveFocus()

    component Caption: AppLabel {
        width: 96
        height: 44
        verticalAlignment: Text.AlignVCenter
    }

    WifiStepText { text: Tr.tr("crafting_newconnect_enter_wifi_details") }
    Row {
        width: parent.width
        spacing: 8
        Caption { text: Tr.tr("crafting_newconnect_name_ssid") }
        WifiEntry {
            id: ssidEntry
            objectName: "ssidEntry"
            width: parent.width - 96 - scan.width - 16
            text: step.vm.EnterSSIDText
            onTextEdited: step.vm.EnterSSIDText = text
        }
        AppButton {
            id: scan
            objectName: "scanButton"
            width: 100
            // A disabled button looks it.
            opacity: enabled ? 1 : 0.4
            height: 44
            text: Tr.tr("crafting_button_label_scan")
            enabled: step.vm.ScanWifiButtonIsEnabled
            onClicked: step.vm.EnterNetworkInfoScanSSID()
        }
    }
    Row {
        width: parent.width
        spacing: 8
        Caption { text: Tr.tr("common_label_password") }
        WifiEntry {
            objectName: "passwordEntry"
            width: parent.width - 96 - hidden.width - 16
            text: step.vm.EnterPasswordText
            echoMode: step.vm.NetworkPasswordIsHidden ? TextInput.Password : TextInput.Normal
            onTextEdited: step.vm.EnterPasswordText = text
        }
        ToggleButtonItem {
            id: hidden
            objectName: "hiddenCheck"
            width: 100
            height: 44
            text: Tr.tr("crafting_button_label_hidden")
            selected: step.vm.NetworkPasswordIsHidden
            command: step.vm.ToggleNetworkPasswordIsHiddenCommandObject
            controlTemplate: Templates.checkButtonTemplate
        }
    }
    WifiStepText { text: Tr.tr("crafting_newconnect_enter_host_ip") }
    Row {
        width: parent.width
        spacing: 8
        Caption { text: Tr.tr("crafting_newconnect_label_host_ip") }
        WifiEntry {
            objectName: "hostIpEntry"
            width: parent.width - 96 - auto.width - 16
            horizontalAlignment: TextInput.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            text: step.vm.EnterIpText
            readOnly: step.vm.EnterIpAuto
            enabled: !step.vm.EnterIpAuto
            // The view model ignores typing while Auto is on: show what it holds.
            onTextEdited: {
                step.vm.EnterIpText = text
                text = Qt.binding(() => step.vm.EnterIpText)
            }
        }
        AppButton {
            id: auto
            objectName: "autoButton"
            width: 100
            height: 44
            text: Tr.tr("crafting_button_label_auto")
            onClicked: step.vm.EnterIpAutoToggleCmd()
        }
    }
}
