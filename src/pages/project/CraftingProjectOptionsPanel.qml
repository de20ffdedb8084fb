import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The project page's options: mat, material and size with their edit glyphs,
// the reverse-cutting switch (the page's one write-back) with its automatic
// note, the two arrangements with their sub-options, and Print.
Column {
    id: panel

    property CraftingProjectViewModel vm
    // Runs on every change of the switch's state, the view model's included.
    signal flipToggled()

    // The automatic note keeps the success colour of the theme it was built under.
    property color noteColor
    Component.onCompleted: panel.noteColor = Theme.SuccessColor

    spacing: 16
    rightPadding: 8
    bottomPadding: 8

    component EditGlyph: Text {
        signal tapped()
        width: 44
        height: 44
        text: "\ue989"
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: Theme.PrimaryTextColor
        TapHandler { onTapped: parent.tapped() }
    }
    component Divider: AppBox {
        width: panel.width - panel.rightPadding
        styleClass: ["PanelDivider"]
    }
    component Line: Item {
        width: panel.width - panel.rightPadding
        height: 44
    }
    readonly property int arrangement: panel.vm?.ArrangeCutPieces ?? -1
    // The width at which every choice's words fit on one line.
    readonly property real neededWidth: Math.max(doNotRearrangeRow.implicitWidth, 32 + moveToTopRow.implicitWidth,
                                                 rearrangeRow.implicitWidth, 32 + manualRow.implicitWidth)
                                        + panel.rightPadding

    Line {
        objectName: "matRow"
        Text {
            objectName: "matIcon"
            width: 55
            height: 44
            text: panel.vm?.SelectedCraftingMat?.MatIcon ?? ""
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            verticalAlignment: Text.AlignVCenter
            HelpView.topic: "helpid_crafting_machine_craft_project_selected_mat_icon"
        }
        AppLabel {
            objectName: "matName"
            x: 67
            width: parent.width - 67 - 44 - 8
            height: 44
            styleClass: ["LabelBody2T"]
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: (panel.vm?.SelectedCraftingMat?.Text ?? "") + " " + Tr.tr("crafting_project_canvas_label_mat")
            HelpView.topic: "helpid_crafting_machine_craft_project_selected_mat"
        }
        EditGlyph {
            objectName: "editMat"
            anchors.right: parent.right
            HelpView.topic: "helpid_crafting_machine_craft_project_edit_selected_mat"
            onTapped: panel.vm?.ShowMatOptions()
        }
    }
    Divider {}
    Line {
        objectName: "materialRow"
        AppLabel {
            objectName: "materialName"
            width: parent.width - 44 - 8
            height: 44
            styleClass: ["LabelBody2T"]
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: panel.vm?.SelectedCraftingMaterial?.Text ?? ""
            HelpView.topic: "helpid_crafting_machine_craft_project_selected_material"
        }
        EditGlyph {
            objectName: "editMaterial"
            anchors.right: parent.right
            HelpView.topic: "helpid_crafting_machine_craft_project_edit_selected_material"
            onTapped: panel.vm?.ShowMaterialOption()
        }
    }
    Divider {}
    Line {
        objectName: "sizeRow"
        Row {
            width: parent.width - 44 - 8
            height: 44
            spacing: 8
            HelpView.topic: "helpid_crafting_machine_craft_project_selected_material_sizes"
            AppLabel {
                id: sizeCaption
                height: 44
                styleClass: ["LabelBody2T"]
                verticalAlignment: Text.AlignVCenter
                text: Tr.tr("crafting_project_canvas_label_material_size")
            }
            AppLabel {
                objectName: "sizeName"
                width: parent.width - sizeCaption.width - 8
                height: 44
                styleClass: ["LabelBody2T"]
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: panel.vm?.SelectedMaterialSize?.Text ?? ""
            }
        }
        EditGlyph {
            objectName: "editSize"
            anchors.right: parent.right
            HelpView.topic: "helpid_crafting_machine_craft_project_selected_edit_material_sizes"
            onTapped: panel.vm?.ShowMaterialSizeOption()
        }
    }
    Divider {}
    Line {
        objectName: "flipRow"
        AppLabel {
            width: parent.width - flip.width - 8
            height: 44
            styleClass: ["LabelBody2"]
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            text: Tr.tr("crafting_project_canvas_label_flip_reverse_cutting")
            HelpView.topic: "helpid_crafting_machine_craft_project_switch_label_flip_reverse_cutting"
        }
        AppSwitch {
            id: flip
            objectName: "flipSwitch"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            enabled: panel.vm?.CanFlipForReverseCutting ?? false
            checked: panel.vm?.FlipForReverseCutting ?? false
            HelpView.topic: "helpid_crafting_machine_craft_project_switch_flip_reverse_cutting"
            onToggled: if (panel.vm) panel.vm.FlipForReverseCutting = flip.checked
            onCheckedChanged: panel.flipToggled()
        }
    }
    Row {
        objectName: "automaticNote"
        visible: panel.vm?.FlipForReverseCuttingAutomaticallyEnabled ?? false
        height: 44
        Text {
            height: 44
            text: "\ue947"
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.SuccessColor
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            objectName: "automaticNoteText"
            height: 44
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily("PoppinsLatinRegular")
            font.pixelSize: 12
            color: panel.noteColor
            text: Tr.tr("crafting_project_canvas_label_flip_reverse_cutting_automatically")
        }
    }
    Divider {}
    // The arrangement choices keep 16 above them besides the stack's spacing.
    Item {
        width: panel.width - panel.rightPadding
        height: 16 + doNotRearrangeRow.height
        CraftingProjectToggleRow {
            id: doNotRearrangeRow
            objectName: "doNotRearrange"
            y: 16
            width: parent.width
            text: Tr.tr("crafting_project_popup_do_not_rearrange")
            selected: panel.arrangement === 1
            HelpView.topic: "helpid_crafting_machine_craft_project_radio_button_do_not_rearrange"
            onTapped: panel.vm?.CutPiecesCommand(1)
        }
    }
    CraftingProjectToggleRow {
        id: moveToTopRow
        objectName: "moveToTop"
        x: 32
        width: panel.width - panel.rightPadding - 32
        kind: panel.arrangement === 1 ? CraftingProjectToggleRow.Check : CraftingProjectToggleRow.GreyedCheck
        visible: panel.arrangement === 1 || panel.arrangement === 0
        text: Tr.tr("crafting_project_popup_move_to_top")
        selected: panel.vm?.MoveToTopSwitch ?? false
        HelpView.topic: "helpid_crafting_machine_craft_project_check_box_move_top"
        onTapped: panel.vm?.ToggleMoveToTop()
    }
    Item {
        width: panel.width - panel.rightPadding
        height: 16 + rearrangeRow.height
        CraftingProjectToggleRow {
            id: rearrangeRow
            objectName: "rearrange"
            y: 16
            width: parent.width
            text: Tr.tr("crafting_project_popup_rearrange_reduce_waste")
            selected: panel.arrangement === 0
            HelpView.topic: "helpid_crafting_machine_craft_project_radio_button_rearrange_reduce_waste"
            onTapped: panel.vm?.CutPiecesCommand(0)
        }
    }
    CraftingProjectToggleRow {
        id: manualRow
        objectName: "manual"
        x: 32
        width: panel.width - panel.rightPadding - 32
        kind: panel.arrangement === 0 ? CraftingProjectToggleRow.Check : CraftingProjectToggleRow.GreyedCheck
        visible: panel.arrangement === 1 || panel.arrangement === 0
        text: Tr.tr("crafting_project_popup_Manual")
        selected: panel.vm?.ManualSwitch ?? false
        HelpView.topic: "helpid_crafting_machine_craft_project_check_box_manual"
        onTapped: panel.vm?.ToggleManualSwitch()
    }
    Item {
        width: panel.width - panel.rightPadding
        height: 44
        Rectangle {
            id: printFrame
            objectName: "btnFrame"
            readonly property bool active: panel.vm?.CanPrint ?? false
            anchors.right: parent.right
            width: 142
            height: 44
            radius: 12
            color: active ? Theme.PanelButtonPressedBackground : Theme.PanelButtonPressedInactiveBackground
            HelpView.topic: "helpid_crafting_machine_craft_project_button_print"
            Text {
                objectName: "btnImage"
                width: 44
                height: 44
                text: "\uea09"
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                color: printFrame.active ? Theme.PanelButtonPressedText : Theme.PanelButtonInactiveText
            }
            AppLabel {
                objectName: "btnLabel"
                x: 44 + 8
                width: parent.width - 44 - 16
                height: 44
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: Tr.tr("common_label_print")
                color: printFrame.active ? Theme.PanelButtonPressedText : Theme.PanelButtonInactiveText
            }
            MouseArea {
                anchors.fill: parent
                enabled: printFrame.active
                onClicked: panel.vm?.PrintCmd()
            }
        }
    }
}
