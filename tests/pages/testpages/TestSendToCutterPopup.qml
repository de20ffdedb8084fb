import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// Stands in for the send dialog's layout: the step, title, tools, progress and
// last status line, with the buttons that drive its commands.
PopupPage {
    id: popup
    required property QtObject vm
    readonly property var steps: ["None", "Load mat", "Insert tools", "Sending", "Processing"]

    Rectangle {
        objectName: "popupFrame"
        anchors.centerIn: parent
        width: 760
        height: 420
        radius: 12
        color: Theme.PanelButtonBackground

        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8

            Row {
                spacing: 12
                Label {
                    objectName: "pageTitle"
                    text: popup.vm.PageTitle
                    font.pixelSize: 22
                    color: Theme.PrimaryTextColor
                }
                Button {
                    objectName: "helpMode"
                    text: popup.vm.IsInHelpMode ? "Help on" : "Help"
                    onClicked: popup.vm.ToggleHelpMode()
                }
                Button {
                    objectName: "titleHelp"
                    text: "?"
                    onClicked: popup.vm.HelpCommand(popup.vm.TitleHelpId)
                }
            }
            Label { objectName: "step"; text: popup.steps[popup.vm.VisiblePage]; color: Theme.PrimaryTextColor; font.pixelSize: 16 }
            Label {
                objectName: "loadMatText"
                width: 520
                wrapMode: Text.WordWrap
                text: popup.vm.Pictures.SendToCutterLoadMatText
                visible: popup.vm.VisiblePage === 1
                color: Theme.PrimaryTextColor
            }
            Label {
                objectName: "tools"
                text: popup.vm.Pictures.LeftToolAttachmentText + "  |  " + popup.vm.Pictures.RightToolAttachmentText
                visible: popup.vm.VisiblePage === 2
                color: Theme.PrimaryTextColor
            }
            Label {
                objectName: "forces"
                text: "Pen " + popup.vm.ForcePen + "/" + popup.vm.SpeedPen + "   Tool " + popup.vm.CuttingForce + "/" + popup.vm.CuttingSpeed
                visible: popup.vm.VisiblePage === 2
                color: Theme.PrimaryTextColor
            }
            Label {
                objectName: "progress"
                text: "Sending " + popup.vm.SendingProgressValue + "%   Cutting " + popup.vm.ProcessingProgressValue + "%"
                color: Theme.PrimaryTextColor
            }
            Label { objectName: "bookmark"; text: popup.vm.Bookmark; color: Theme.PrimaryTextColor }
            Row {
                spacing: 12
                Button {
                    objectName: "continueButton"
                    text: popup.vm.LabelTextContinue
                    visible: popup.vm.IsContinueButtonVisible
                    enabled: popup.vm.IsContinueButtonEnabled
                    onClicked: popup.vm.StartCommand.execute()
                }
                Button {
                    objectName: "startPauseResume"
                    text: popup.vm.StartButtonText
                    visible: popup.vm.VisiblePage === 4
                    enabled: popup.vm.IsStartPauseResumeButtonEnabled
                    onClicked: popup.vm.StartPauseResumeCommand.execute()
                }
                Button {
                    objectName: "backButton"
                    text: "Back"
                    visible: popup.vm.IsBackButtonVisible
                    enabled: popup.vm.IsBackButtonEnabled
                    onClicked: popup.vm.BackCommand.execute()
                }
                Button {
                    objectName: "cancelButton"
                    text: "Cancel"
                    visible: popup.vm.IsCancelButtonVisible
                    enabled: popup.vm.IsCancelButtonEnabled
                    onClicked: popup.vm.CloseSendToCutterCommand.execute()
                }
                Button {
                    objectName: "startAfterSending"
                    text: "Start after sending: " + (popup.vm.IsStartCuttingAfterSending ? "on" : "off")
                    onClicked: popup.vm.ToggleStartCuttingAfterSending.execute()
                }
            }
        }
    }
}
