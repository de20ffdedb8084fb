import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The stand-alone Wi-Fi set-up wizard: one 500-wide card holding its seven
// steps, of which the one VisiblePage names is shown. Each step brings its own
// heading and buttons; everything they do is the view model's.
PopupPage {
    id: page
    required property WifiConnectionViewModel vm

    AppFrame {
        objectName: "wizardCard"
        anchors.centerIn: parent
        width: 500
        height: Math.min(parent.height - 64, steps.implicitHeight)
        padding: 0
        cornerRadius: 12
        clip: true

        Item {
            id: steps
            objectName: "wizardSteps"
            anchors.fill: parent
            implicitHeight: {
                let tallest = 0
                for (let i = 0; i < children.length; ++i)
                    if (children[i].visible)
                        tallest = Math.max(tallest, children[i].implicitHeight)
                return tallest
            }
            ReconnectNetwork { objectName: "step4"; vm: page.vm; width: parent.width; visible: page.vm.VisiblePage === WifiConnectionViewModel.ReconnectNetwork }
            ConnectionSuccessful { objectName: "step6"; vm: page.vm; width: parent.width; visible: page.vm.VisiblePage === WifiConnectionViewModel.ConnectionSuccessful }
            ConnectMachineWifi { objectName: "step1"; vm: page.vm; width: parent.width; visible: page.vm.VisiblePage === WifiConnectionViewModel.ConnectMachineWifi }
            EnterFinalMachineAddress { objectName: "step5"; vm: page.vm; width: parent.width; visible: page.vm.VisiblePage === WifiConnectionViewModel.EnterFinalMachineAddress }
            EnterMachineAddress { objectName: "step2"; vm: page.vm; width: parent.width; visible: page.vm.VisiblePage === WifiConnectionViewModel.EnterMachineAddress }
            EnterNetworkInfo { objectName: "step3"; vm: page.vm; width: parent.width; visible: page.vm.VisiblePage === WifiConnectionViewModel.EnterNetworkInfo }
            InitiateMachineScreen { objectName: "step0"; vm: page.vm; width: parent.width; visible: page.vm.VisiblePage === WifiConnectionViewModel.InitiateMachineScreen }
        }
    }
}
