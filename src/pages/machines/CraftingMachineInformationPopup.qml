import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// What the application learnt about one cutter, as lines of one text, with
// Copy to Clipboard (inactive until the information is there) and OK. A tap
// on the background closes it too.
PopupPage {
    id: popup
    required property CraftingMachineInformationPopupViewModel vm

    closeWhenBackgroundIsClicked: true
    content: card
    onBackgroundClicked: popup.vm.MachineInfoOkCommaond()

    AppFrame {
        id: card
        objectName: "machineInformationCard"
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
                title: Tr.tr("crafting_project_output_panel_machine_information")
                // Read again on a theme switch: the view model computes its colours from the theme.
                // Read again on a theme switch: the view model computes its colours from the theme.
                helpColor: header.themed(popup.vm.HelpButtonBackgroundColor, Theme.revision)
                helpIconColor: header.themed(popup.vm.HelpButtonIconColor, Theme.revision)
                onHelpTapped: popup.vm.PopupHelpCommand()
            }
            Item {
                width: parent.width
                height: 44
                AppButton {
                    id: copyButton
                    objectName: "copyToClipboardButton"
                    anchors.centerIn: parent
                    height: 44
                    styleClass: ["CancelButton"]
                    text: Tr.tr("crafting_machine_button_copt_to_clipboard")
                    enabled: popup.vm.IsCopyToClipboardEnabled
                    backgroundColor: enabled ? resolvedStyle.backgroundColor : Theme.PanelButtonPressedInactiveBackground
                    borderColor: enabled ? (resolvedStyle.borderColor ?? "transparent") : Theme.PanelButtonInactiveBorder
                    textColor: enabled ? resolvedStyle.textColor : Theme.PanelButtonInactiveText
                    onClicked: popup.vm.CopyToClipboardCommand()
                }
            }
            AppLabel {
                objectName: "informationText"
                x: 24
                width: parent.width - 24 - 16
                wrapMode: Text.WordWrap
                text: popup.vm.InformationText
            }
            Item {
                id: okCancelGrid
                objectName: "okCancelGrid"
                width: parent.width
                height: 68
                AppButton {
                    objectName: "okButton"
                    anchors { right: parent.right; rightMargin: 24; bottom: parent.bottom; bottomMargin: 24 }
                    styleClass: ["OKButton"]
                    text: Tr.tr("emb_btn_ok")
                    onClicked: popup.vm.MachineInfoOkCommaond()
                }
            }
        }
    }
}
