import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The add-border popup: margin, round corners, holes, keep grouped and the
// border's material colour, then Cancel or Create. Rows are spaced by the
// view model (closer in languages with longer words). The switches follow
// the view model; a tap asks it to toggle.
PopupPage {
    id: popup
    required property CraftingAddBorderViewModel vm

    component Caption: AppLabel {
        font.pixelSize: 15
    }

    Rectangle {
        objectName: "addBorderFrame"
        anchors.centerIn: parent
        width: 380
        height: column.implicitHeight + 48
        radius: 12
        color: Theme.PanelBackground

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: popup.vm.RowSpacingGrid

            Item {
                width: column.width
                height: 32
                AppLabel {
                    objectName: "addBorderTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    styleClass: ["FramesSubHeading"]
                    text: Tr.tr("crafting_panel_edit_attach_add_border")
                }
                PopupHelpToggle {
                    objectName: "addBorderHelp"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    color: popup.vm.HelpButtonBackgroundColor
                    iconColor: popup.vm.HelpButtonIconColor
                    onToggled: popup.vm.ToggleHelpMode()
                }
            }

            Row {
                width: column.width
                spacing: 12
                Caption {
                    width: 120
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.tr("emb_frames_modal_margin")
                }
                MeasurementControl {
                    objectName: "addBorderMargin"
                    width: column.width - 132
                    measurementUnits: popup.vm.MeasurementUnits
                    minimumValue: 0
                    maximumValue: 50
                    precision: 1
                    value: popup.vm.AddBorderMarginInMm
                    onValueCommitted: popup.vm.AddBorderMarginInMm = value
                }
            }

            AppSwitch {
                objectName: "addBorderRoundCorners"
                text: Tr.tr("emb_frames_modal_corners")
                checkable: false
                checked: popup.vm.IsRoundCornerSelected
                onClicked: popup.vm.RoundOrSharpCommand()
            }
            AppSwitch {
                objectName: "addBorderExcludeHoles"
                text: Tr.tr("crafting_project_add_borders_exclude_holes")
                checkable: false
                checked: popup.vm.ExcludeHolesSwitch
                onClicked: popup.vm.ToggleExcludeHoles()
            }
            AppSwitch {
                objectName: "addBorderKeepGrouped"
                text: Tr.tr("crafting_machine_add_border_popup_label_keep_grouped")
                checkable: false
                checked: popup.vm.IsAddborderGroupedToggled
                onClicked: popup.vm.ToggleKeepGrouped()
            }

            Row {
                spacing: 12
                Caption {
                    width: 120
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.tr("crafting_project_path_label_material_color")
                }
                ColorPicker {
                    objectName: "addBorderMaterialColor"
                    width: 96
                    height: 40
                    borderColor: Theme.PanelButtonBorder
                    color: popup.vm.MaterialColor
                    onColorPicked: (picked) => popup.vm.MaterialColor = picked
                }
            }

            Row {
                anchors.right: parent.right
                spacing: 12
                AppButton {
                    objectName: "addBorderClose"
                    styleClass: ["CancelButton"]
                    text: Tr.tr("cancel_button")
                    onClicked: popup.vm.CloseAddBorder()
                }
                AppButton {
                    objectName: "addBorderCreate"
                    text: Tr.tr("ok_button")
                    onClicked: popup.vm.CreateBorder()
                }
            }
        }
    }
}
