import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The output page: the saved machine that receives the design (a choice in
// the picker makes another the default), Send or, with no machine saved, Add
// new Machine, the warning while something lies outside the canvas, and the
// machine management, information and firmware pages. It only shows the view
// model's state and runs its commands.
Item {
    id: page
    // The editor's view model; without one every control keeps its default.
    property var vm: null

    readonly property bool noMachines: vm?.Machines.CraftingMachinesListIsEmpty ?? false
    readonly property bool canStart: vm?.StartButtonEnabled ?? true

    Flickable {
        id: scroll
        objectName: "outputScroll"
        anchors.fill: parent
        anchors.margins: -32
        contentWidth: width
        contentHeight: outputPanel.height + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Drawn while the page is taller than its place: a sign that more lies below.
        Controls.ScrollBar.vertical: Controls.ScrollBar {
            objectName: "outputScrollBar"
            policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded
        }

        Column {
            id: outputPanel
            objectName: "outputPanel"
            x: 32
            y: 32
            width: scroll.width - 64
            spacing: 32

            AppLabel {
                objectName: "outputHeading"
                width: outputPanel.width
                styleClass: ["LabelPanelHeading"]
                wrapMode: Text.Wrap
                text: Tr.tr("crafting_project_output_panel_label")
                HelpView.topic: "helpid_crafting_machine_output_panel_label_output"
            }

            Column {
                width: outputPanel.width
                spacing: 16

                AppLabel {
                    objectName: "machineCaption"
                    width: outputPanel.width
                    styleClass: ["LabelPanelSubHeadingT"]
                    text: Tr.tr("crafting_project_canvas_label_machine")
                    HelpView.topic: "helpid_crafting_machine_output_panel_label_send_to"
                }
                PickerEx {
                    id: machinePicker
                    objectName: "machinePicker"
                    width: outputPanel.width
                    height: 44
                    fontSize: 14
                    borderColor: Theme.EmbroideryHighlightColor
                    displayMember: "DisplayName"
                    title: page.vm?.Machines.SelectedCraftingMachineName ?? ""
                    itemsSource: page.vm?.Machines.CraftingMachineItems ?? []
                    selectedItem: page.vm?.Machines.SelectedCraftingMachine ?? null
                    enabled: !page.noMachines
                    HelpView.topic: "helpid_crafting_machine_output_panel_picker_send_to"
                    onSelectionChosen: item => { if (page.vm) page.vm.OnSelectedCraftingMachine(item); }
                }
                // Send with a machine saved, Add new Machine without; 8 below the picker.
                Item {
                    width: outputPanel.width
                    height: 52
                    AppButton {
                        id: sendButton
                        objectName: "sendButton"
                        width: outputPanel.width
                        height: 44
                        y: 8
                        styleClass: ["OKButton"]
                        text: Tr.tr("crafting_send_to_cutter_btn_label_send_to_machine")
                        visible: !page.noMachines
                        enabled: page.canStart
                        // Follows the theme while Send cannot start.
                        backgroundColor: page.canStart ? sendButton.resolvedStyle.backgroundColor : Theme.PanelButtonPressedInactiveBackground
                        textColor: page.canStart ? sendButton.resolvedStyle.textColor : Theme.PanelButtonInactiveText
                        HelpView.hint: "Start"
                        HelpView.topic: "helpid_crafting_machine_output_panel_button_start"
                        onClicked: if (page.vm) page.vm.Machines.CraftingProject()
                    }
                    AppButton {
                        id: addButton
                        objectName: "addNewMachineButton"
                        width: outputPanel.width
                        height: 44
                        y: 8
                        styleClass: ["OKButton"]
                        text: Tr.tr("crafting_send_to_cutter_btn_label_add_new_machine")
                        visible: page.noMachines
                        HelpView.hint: "Add new Machine"
                        HelpView.topic: "helpid_crafting_machine_output_panel_button_add_machine"
                        onClicked: if (page.vm) page.vm.Machines.ConnectionSetupButton()
                    }
                }
                Row {
                    objectName: "outsideWarning"
                    width: outputPanel.width
                    visible: page.vm?.IsGridElementOutside ?? true
                    Text {
                        objectName: "outsideWarningIcon"
                        width: 44
                        height: 44
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.fontFamily(Theme.FontIcons)
                        font.pixelSize: 44
                        color: Theme.ErrorColor
                        text: "\uea53"
                    }
                    AppLabel {
                        objectName: "outsideWarningText"
                        width: outputPanel.width - 44
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.Wrap
                        color: Theme.ErrorColor
                        font.pixelSize: 14
                        font.family: Theme.fontFamily("PoppinsSemiBold")
                        font.weight: Theme.fontWeight("PoppinsSemiBold")
                        text: Tr.tr("crafting_machine_output_warning_label")
                    }
                }
            }

            EmbIconTextButton {
                objectName: "manageMachinesButton"
                // Inside the frame's outline, clear of its border.
                fontIconsGlyphSize: 32
                width: outputPanel.width
                fontIconsGlyph: "\uea3e"
                labelTextValue: Tr.tr("crafting_output_panel_manage_machines")
                labelStyleClassValue: ["LabelBody2"]
                command: page.vm?.CuttingMachineButton ?? null
                HelpView.topic: "helpid_crafting_machine_output_panel_label_cutting_machine"
            }

            AppBox {
                width: outputPanel.width
                styleClass: ["PanelDivider"]
            }

            Column {
                width: outputPanel.width
                spacing: 24

                EmbIconTextButton {
                    objectName: "machineInformationButton"
                    // Inside the frame's outline, clear of its border.
                    fontIconsGlyphSize: 32
                    width: outputPanel.width
                    fontIconsGlyph: "\ue947"
                    labelTextValue: Tr.tr("crafting_project_output_panel_machine_information")
                    labelStyleClassValue: ["LabelBody2"]
                    enabled: !page.noMachines
                    isAvailable: !page.noMachines
                    HelpView.topic: "helpid_crafting_machine_crafting_machine_info_popup"
                    onClicked: if (page.vm && isAvailable) page.vm.Machines.MachineInformationCommand()
                }
                EmbIconTextButton {
                    objectName: "updateFirmwareButton"
                    // Inside the frame's outline, clear of its border.
                    fontIconsGlyphSize: 32
                    width: outputPanel.width
                    fontIconsGlyph: "\uea4f"
                    labelTextValue: Tr.tr("crafting_project_output_panel_update_firmware")
                    labelStyleClassValue: ["LabelBody2"]
                    enabled: !page.noMachines
                    isAvailable: !page.noMachines
                    HelpView.topic: "helpid_crafting_machine_crafting_firmware_update_popup"
                    onClicked: if (page.vm && isAvailable) page.vm.Machines.UpdateFirmwareCommand()
                }
            }
        }
    }
}
