import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The saved machines: a card with the list of cutters, Rename and Delete for
// the selected one, Add new Machine (the add-a-cutter wizard) and OK. Each
// time the page is shown the view model reloads the list and the page brings
// the default machine's row into view.
PopupPage {
    id: page
    required property ManageMachinesViewModel vm

    // Measures the rows once laid out and scrolls without animation.
    function scrollToDefaultMachine() {
        machineList.forceLayout();
        const rows = [];
        for (let i = 0; i < machineList.children.length; ++i) {
            const row = machineList.children[i];
            if (row.machineRow)
                rows.push({ top: row.mapToItem(page, 0, 0).y, height: row.height, isDefault: row.isDefault });
        }
        const offset = page.vm.DefaultMachineScrollOffset(rows, scrollVw.height, machineList.height, 0, 0);
        if (offset !== undefined)
            scrollVw.contentY = Math.min(offset, Math.max(0, scrollVw.contentHeight - scrollVw.height));
    }
    Connections {
        target: page.vm
        function onScrollToDefaultMachine() { Qt.callLater(page.scrollToDefaultMachine) }
    }

    AppFrame {
        objectName: "manageMachinesCard"
        anchors.centerIn: parent
        width: 344
        height: 570
        padding: 0
        cornerRadius: 12

        Item {
            id: mainGrid
            objectName: "mainGrid"
            anchors { fill: parent; leftMargin: 32 }

            // Header: the title over the first two columns, the help switch in the third.
            Item {
                id: header
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 52
                AppLabel {
                    objectName: "manageMachinesTitle"
                    anchors { left: parent.left; right: helpButton.left; top: parent.top; topMargin: 8 }
                    height: 44
                    styleClass: ["LabelPanelHeadingT"]
                    text: Tr.tr("crafting_output_panel_manage_machines")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    HelpView.topic: "helpid_crafting_machine_header_manage_machines"
                }
                HelpSwitch {
                    id: helpButton
                    objectName: "helpButton"
                    anchors { right: parent.right; top: parent.top; topMargin: 8; rightMargin: 8 }
                    color: page.vm.HelpButtonBackgroundColor
                    iconColor: page.vm.HelpButtonIconColor
                    glyphName: "helpIcon"
                    onToggled: page.vm.ToggleHelpMode()
                }
            }

            // The list and the buttons for the selected machine.
            Column {
                id: listArea
                anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 32 - 10; rightMargin: 32 }
                spacing: 24

                Rectangle {
                    objectName: "machineListFrame"
                    width: parent.width
                    height: 180
                    radius: 5
                    color: "transparent"
                    border.color: Theme.PanelButtonBorder
                    HelpView.topic: "helpid_crafting_machine_manage_machines_machines_list"

                    Flickable {
                        id: scrollVw
                        objectName: "scrollVw"
                        anchors { fill: parent; topMargin: 8; bottomMargin: 8 }
                        clip: true
                        contentWidth: width
                        contentHeight: machineList.height
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}

                        Column {
                            id: machineList
                            objectName: "machineList"
                            width: scrollVw.width
                            spacing: 0
                            Repeater {
                                model: page.vm.Machines
                                ManageMachinesRow {
                                    onTapped: (machine) => page.vm.MachineItemTappedCmd(machine)
                                }
                            }
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 8
                    topPadding: 5
                    EmbIconTextButton {
                        objectName: "renameButton"
                        width: parent.width
                        labelTextValue: Tr.tr("crafting_machine_button_rename")
                        labelStyleClassValue: ["LabelBody2"]
                        fontIconsGlyph: "\uea3f"
                        isAvailable: page.vm.IsRenameAndDeleteBtnEnabled
                        enabled: page.vm.IsRenameAndDeleteBtnEnabled
                        onClicked: if (isAvailable) page.vm.RenameMachineCommand()
                        HelpView.topic: "helpid_crafting_machine_manage_machines_rename_button"
                    }
                    EmbIconTextButton {
                        objectName: "deleteButton"
                        width: parent.width
                        labelTextValue: Tr.tr("common_label_delete")
                        labelStyleClassValue: ["LabelBody2"]
                        fontIconsGlyph: "\ue95e"
                        isAvailable: page.vm.IsRenameAndDeleteBtnEnabled
                        enabled: page.vm.IsRenameAndDeleteBtnEnabled
                        onClicked: if (isAvailable) page.vm.DeleteMachineCommand()
                        HelpView.topic: "helpid_crafting_machine_manage_machines_delete_button"
                    }
                }
            }

            EmbIconTextButton {
                objectName: "addMachineButton"
                anchors { left: parent.left; right: parent.right; top: listArea.bottom; topMargin: 32; rightMargin: 32 }
                labelTextValue: Tr.tr("crafting_send_to_cutter_btn_label_add_new_machine")
                labelStyleClassValue: ["LabelBody2"]
                fontIconsGlyph: "\uea3d"
                onClicked: page.vm.AddNewMachineCommand()
                HelpView.topic: "helpid_crafting_machine_manage_machines_add_new_machine_button"
            }

            // OK in the right one of two columns, 16 apart.
            Item {
                id: okCancelGrid
                objectName: "okCancelGrid"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; rightMargin: 32; bottomMargin: 16 }
                height: 44
                AppButton {
                    objectName: "okButton"
                    anchors.right: parent.right
                    width: (parent.width - 16) / 2
                    height: 44
                    styleClass: ["OKButton"]
                    text: Tr.tr("emb_btn_ok")
                    onClicked: page.vm.ApplyManageMachinesCommand()
                    HelpView.topic: "helpid_crafting_machine_manage_machines_ok_button"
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
}
