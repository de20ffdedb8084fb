import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// Checking one cutter for newer firmware and applying it: one status text
// that tells the progress, Cancel, and the confirm button ("Update Now",
// then "OK" per part) while the view model offers it. A tap on the
// background closes it in every state.
PopupPage {
    id: popup
    required property CraftingFirmwareUpdatePopupViewModel vm

    closeWhenBackgroundIsClicked: true
    content: card
    onBackgroundClicked: popup.vm.FirmwareCancelCommand()

    AppFrame {
        id: card
        objectName: "firmwareUpdateCard"
        anchors.centerIn: parent
        width: 380
        height: mainGrid.implicitHeight
        padding: 0
        cornerRadius: 12

        Column {
            id: mainGrid
            objectName: "mainGrid"
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 32

            MachinePopupHeader {
                id: header
                width: parent.width
                title: Tr.tr("crafting_project_output_panel_update_firmware")
                // Read again on a theme switch: the view model computes its colours from the theme.
                // Read again on a theme switch: the view model computes its colours from the theme.
                helpColor: header.themed(popup.vm.HelpButtonBackgroundColor, Theme.revision)
                helpIconColor: header.themed(popup.vm.HelpButtonIconColor, Theme.revision)
                onHelpTapped: popup.vm.PopupHelpCommand()
            }
            AppLabel {
                objectName: "informationText"
                x: 24
                width: parent.width - 24 - 16
                wrapMode: Text.WordWrap
                text: popup.vm.InformationText
            }
            // Two fixed columns, 132 and 158 wide: Cancel keeps its place while the confirm button is hidden.
            Item {
                id: okCancelGrid
                objectName: "okCancelGrid"
                width: parent.width
                height: 44 + 24
                Row {
                    anchors { right: parent.right; rightMargin: 24; top: parent.top }
                    spacing: 16
                    AppButton {
                        objectName: "cancelButton"
                        width: 132
                        height: 44
                        styleClass: ["CancelButton"]
                        text: popup.vm.BtnCancelText
                        onClicked: popup.vm.FirmwareCancelCommand()
                    }
                    Item {
                        width: 158
                        height: 44
                        AppButton {
                            objectName: "confirmButton"
                            anchors.fill: parent
                            styleClass: ["OKButton"]
                            text: popup.vm.BtnApplyText
                            visible: popup.vm.ShowFirmwareUpdateConfirmButton
                            onClicked: popup.vm.FirmwareUpdateConfirmCommand()
                        }
                    }
                }
            }
        }
    }
}
