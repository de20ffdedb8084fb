import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The add-a-cutter wizard: a header with the help switch, the step area with
// every step view built once and the one VisiblePage names shown, and the bar
// of Back, Cancel, Continue and OK packed to the right. While the view model
// is busy a grey veil with a spinner covers it and nothing inside reacts.
// Everything shown and done is the view model's.
PopupPage {
    id: page
    required property NewConnectionViewModel vm

    // (step, view): the step views; a step without a row shows an empty step area.
    readonly property var stepViews: [
        { step: NewConnectionViewModel.DesktopStart, view: desktopStart },
        { step: NewConnectionViewModel.WifiStart, view: wifiStart },
        { step: NewConnectionViewModel.WifiSetup, view: wifiSetup },
        { step: NewConnectionViewModel.ScanSuccessful, view: scanSuccessful },
        { step: NewConnectionViewModel.SaveMachine, view: saveMachine },
        { step: NewConnectionViewModel.PlugInUSBCable, view: plugInUsbCable },
        { step: NewConnectionViewModel.EnterIPManually, view: enterIpManually },
        { step: NewConnectionViewModel.ScanUnsuccesful, view: scanUnsuccessful },
        { step: NewConnectionViewModel.WifiSetUpMenu, view: wifiSetUpMenu },
        { step: NewConnectionViewModel.ResetMachine, view: resetMachine },
        { step: NewConnectionViewModel.EnterSSIDAndPassword, view: enterSsidPassword },
        { step: NewConnectionViewModel.OtherWiFiNetwork, view: otherWifiNetwork },
        { step: NewConnectionViewModel.ConnectMachineWiFi, view: toMachineWifi },
        { step: NewConnectionViewModel.ConnectUsualWiFi, view: connectToUsualWifi },
        { step: NewConnectionViewModel.UseMachineScreen, view: useMachineScreen }
    ]

    Component { id: desktopStart; NewConnectionDesktopStart { vm: page.vm } }
    Component { id: wifiStart; NewConnectionWifiStart {} }
    Component { id: wifiSetup; NewConnectionWiFiSetup { vm: page.vm } }
    Component { id: scanSuccessful; NewConnectionScanSuccessful { vm: page.vm } }
    Component { id: saveMachine; NewConnectionSaveMachine { vm: page.vm } }
    Component { id: plugInUsbCable; NewConnectionPlugInUSBCable {} }
    Component { id: enterIpManually; NewConnectionEnterIPManually { vm: page.vm } }
    Component { id: scanUnsuccessful; NewConnectionScanUnsuccessful { vm: page.vm } }
    Component { id: wifiSetUpMenu; NewConnectionWiFiSetUpMenu { vm: page.vm } }
    Component { id: resetMachine; NewConnectionResetMachine {} }
    Component { id: enterSsidPassword; NewConnectionEnterSSIDPassword { vm: page.vm } }
    Component { id: otherWifiNetwork; NewConnectionOtherWifiNetwork { vm: page.vm } }
    Component { id: toMachineWifi; NewConnectionToMachineWiFi { vm: page.vm } }
    Component { id: connectToUsualWifi; NewConnectionConnectToUsualWiFi {} }
    Component { id: useMachineScreen; NewConnectionUseMachineScreen {} }

    component BarButton: AppButton {
        width: 132
        height: 44
    }

    Item {
        id: mainGrid
        objectName: "mainGrid"
        anchors.fill: parent

        AppFrame {
            id: wizardFrame
            objectName: "wizardFrame"
            anchors.fill: parent
            padding: 8
            cornerRadius: 0
            enabled: !page.vm.IsShowingScanningSpinner

            Item {
                anchors.fill: parent

                // Header: the title centred between two 44-wide columns, the help switch on the right.
                Item {
                    id: header
                    objectName: "header"
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: 56

                    AppLabel {
                        objectName: "pageTitle"
                        x: 44
                        y: 24
                        width: parent.width - 88
                        height: 32
                        styleClass: ["LabelPanelHeadingT"]
                        text: Tr.tr("crafting_new_connection_setup_connection")
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        HelpView.topic: "helpid_new_connection_header_setup_connection"
                    }
                    HelpSwitch {
                        objectName: "helpButton"
                        anchors { right: parent.right; top: parent.top }
                        color: page.vm.HelpButtonBackgroundColor
                        iconColor: page.vm.HelpButtonIconColor
                        glyphName: "helpIcon"
                        onToggled: page.vm.ToggleHelpMode()
                    }
                }

                // The step area: one cell holding every step view.
                Item {
                    id: stepArea
                    objectName: "stepArea"
                    anchors {
                        left: parent.left; right: parent.right; top: header.bottom; bottom: buttonBar.top
                        leftMargin: 24; rightMargin: 24; topMargin: 32; bottomMargin: 32
                    }
                    Repeater {
                        model: page.stepViews
                        Loader {
                            required property var modelData
                            objectName: "step" + modelData.step
                            anchors.fill: parent
                            sourceComponent: modelData.view
                            visible: page.vm.VisiblePage === modelData.step
                        }
                    }
                }

                // The bar, 68 high: hidden buttons take no room, so the rest stays packed to the right.
                Item {
                    id: buttonBar
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 68
                    Row {
                        id: okCancelGrid
                        objectName: "okCancelGrid"
                        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 24; bottomMargin: 24 }
                        spacing: 16

                        BarButton {
                            id: backButton
                            objectName: "backButton"
                            styleClass: ["CancelButton"]
                            text: Tr.tr("common_label_back")
                            visible: page.vm.BackButtonVisible
                            enabled: page.vm.CanGoBack
                            onClicked: page.vm.BackPageCommand()
                            HelpView.topic: "helpid_new_connection_button_back"
                            states: State {
                                when: !page.vm.CanGoBack
                                PropertyChanges {
                                    target: backButton
                                    backgroundColor: Theme.PanelButtonInactiveBackground
                                    borderColor: Theme.PanelButtonInactiveBorder
                                    textColor: Theme.PanelButtonInactiveText
                                }
                            }
                        }
                        BarButton {
                            objectName: "cancelButton"
                            styleClass: ["CancelButton"]
                            text: Tr.tr("emb_btn_cancel")
                            visible: page.vm.CancelButtonVisible
                            enabled: page.vm.CanCancel
                            onClicked: page.vm.CloseNewConnectionCommand()
                            HelpView.topic: "helpid_new_connection_button_cancel"
                        }
                        BarButton {
                            objectName: "continueButton"
                            styleClass: ["OKButton"]
                            text: Tr.tr("common_btn_continue")
                            visible: page.vm.CanContinue
                            onClicked: page.vm.ContinueCommand()
                            HelpView.topic: page.vm.ContinueHelpID
                        }
                        BarButton {
                            objectName: "finishButton"
                            styleClass: ["OKButton"]
                            text: Tr.tr("emb_btn_ok")
                            visible: page.vm.CanFinish
                            onClicked: page.vm.ApplyNewConnectionCommand()
                            HelpView.topic: "helpid_new_connection_button_continue_save_new_connection"
                        }
                    }
                }
            }
        }

        // The busy veil: grey over the whole wizard, with the spinner.
        Rectangle {
            id: spinnerFrame
            objectName: "spinnerFrame"
            anchors.fill: parent
            color: Qt.rgba(136 / 255, 136 / 255, 136 / 255, 68 / 255)
            visible: page.vm.IsShowingScanningSpinner
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
            }
            BusyIndicator {
                objectName: "spinner"
                anchors.centerIn: parent
                width: 96
                height: 96
                running: spinnerFrame.visible
                palette.dark: Theme.AccentColor
            }
        }

        HelpView {
            objectName: "helpOverlay"
            anchors.fill: parent
            searchElement: mainGrid
            isInHelpMode: page.vm.IsInHelpMode
            helpCommand: page.vm.HelpCommandObject
        }
    }
}
