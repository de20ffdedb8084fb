import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages
import Stitchwork.Editor

// The add-border popup: a 340 x 640 card over the dimmed editor with the
// margin, colour, corners, holes and grouping of the border, then Cancel or
// OK. Rows are spaced by the view model (closer in languages with longer
// words); segments and checks follow the view model, a tap runs its toggle.
// A tap on the dimmed background closes the popup without a border.
PopupPage {
    id: popup
    required property CraftingAddBorderViewModel vm

    closeWhenBackgroundIsClicked: true
    content: mainGrid
    onBackgroundClicked: ControlServices.goBack()

    component Caption: AppLabel {
        width: parent.width
        styleClass: ["LabelPanelSubHeading"]
    }
    component Setting: Column {
        width: parent.width
        spacing: 16
    }

    Item {
        id: mainGrid
        objectName: "mainGrid"
        anchors.centerIn: parent
        width: 340
        height: 640

        AppFrame {
            objectName: "addBorderFrame"
            anchors.fill: parent
            padding: 0
            cornerRadius: 12

            Item {
                id: panel
                anchors { fill: parent; leftMargin: 8; topMargin: 8; rightMargin: 8; bottomMargin: 16 }

                PopupCardHeader {
                    id: header
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    title: Tr.tr("crafting_project_path_label_add_border")
                    titleTopic: "helpid_add_border_popup_title_add_border"
                    helpColor: popup.vm?.IsInHelpMode ? Theme.EmbroideryMenuButtonIconColor : Theme.PanelBackground
                    helpIconColor: popup.vm?.IsInHelpMode ? Theme.EmbroideryMenuButtonActiveIconColor
                                                          : Theme.PrimaryTextColor
                    onHelpToggled: popup.vm?.ToggleHelpMode()
                }

                Column {
                    id: matItemList
                    objectName: "matItemList"
                    anchors {
                        left: parent.left; right: parent.right; top: header.bottom
                        leftMargin: 24; rightMargin: 24; topMargin: popup.vm?.RowSpacingGrid ?? 32
                    }
                    spacing: 32

                    Setting {
                        Caption {
                            text: Tr.tr("emb_frames_modal_margin")
                            HelpView.topic: "helpid_add_border_popup_label_margin"
                        }
                        MeasurementControl {
                            objectName: "addBorderMargin"
                            anchors.right: parent.right
                            width: 178
                            height: 44
                            minimumValue: 0
                            maximumValue: 50
                            precision: 1
                            useUnitsConverters: true
                            measurementUnits: popup.vm?.MeasurementUnits ?? 0
                            value: popup.vm?.AddBorderMarginInMm ?? 0
                            HelpView.topic: "helpid_add_border_popup_margin_control"
                            onValueCommitted: if (popup.vm) popup.vm.AddBorderMarginInMm = value
                        }
                    }
                    Setting {
                        Caption {
                            text: Tr.tr("emb_view_panel_view_label_color")
                            HelpView.topic: "helpid_add_border_popup_label_color"
                        }
                        ColorPicker {
                            objectName: "addBorderMaterialColor"
                            anchors.right: parent.right
                            width: 34
                            height: 34
                            cornerRadius: 12
                            borderColor: Theme.PanelButtonBorder
                            color: popup.vm?.MaterialColor ?? "white"
                            HelpView.topic: "helpid_add_border_popup_color_picker"
                            onColorPicked: (picked) => { if (popup.vm) popup.vm.MaterialColor = picked; }
                        }
                    }
                    Setting {
                        Caption {
                            text: Tr.tr("emb_frames_modal_corners")
                            HelpView.topic: "helpid_add_border_popup_label_corners"
                        }
                        Rectangle {
                            objectName: "cornerSegments"
                            anchors.right: parent.right
                            width: 88
                            height: 44
                            radius: 12
                            color: Theme.EmbroideryMenuButtonColor
                            Row {
                                ToggleButtonItem {
                                    objectName: "addBorderRoundCorners"
                                    width: 44
                                    height: 44
                                    controlTemplate: Templates.tabButtonItemTemplate
                                    icon: "\ue9fd"
                                    command: popup.vm?.RoundOrSharpCommandObject ?? null
                                    selected: popup.vm?.IsRoundCornerSelected ?? false
                                    HelpView.topic: "helpid_add_border_popup_switch_round_corners"
                                }
                                ToggleButtonItem {
                                    objectName: "addBorderSharpCorners"
                                    width: 44
                                    height: 44
                                    controlTemplate: Templates.tabButtonItemTemplate
                                    icon: "\ue9fe"
                                    command: popup.vm?.RoundOrSharpCommandObject ?? null
                                    selected: !(popup.vm?.IsRoundCornerSelected ?? true)
                                    HelpView.topic: "helpid_add_border_popup_switch_sharp_corners"
                                }
                            }
                        }
                    }
                    CheckButtonItem {
                        objectName: "addBorderExcludeHoles"
                        width: parent.width
                        controlTemplate: Templates.checkButtonTemplate
                        text: Tr.tr("crafting_project_add_borders_exclude_holes")
                        command: popup.vm?.ToggleExcludeHolesObject ?? null
                        selected: popup.vm?.ExcludeHolesSwitch ?? false
                        HelpView.topic: "helpid_add_border_popup_check_button_exclude_holes"
                    }
                    Item {
                        // Keep Grouped sits 8 closer to Holes.
                        width: parent.width
                        height: keepGrouped.height - 8
                        CheckButtonItem {
                            id: keepGrouped
                            objectName: "addBorderKeepGrouped"
                            y: -8
                            width: parent.width
                            controlTemplate: Templates.checkButtonTemplate
                            text: Tr.tr("crafting_machine_add_border_popup_label_keep_grouped")
                            command: popup.vm?.ToggleKeepGroupedObject ?? null
                            selected: popup.vm?.IsAddborderGroupedToggled ?? false
                            HelpView.topic: "helpid_add_border_popup_check_button_keep_grouped"
                        }
                    }
                }

                PrepareProjectOkCancel {
                    objectName: "okCancelGrid"
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                    cancelTopic: "helpid_add_border_button_cancel"
                    okTopic: "helpid_add_border_button_okay"
                    onCancel: popup.vm?.CloseAddBorder()
                    onApply: popup.vm?.CreateBorder()
                }
            }

            HelpView {
                objectName: "helpOverlay"
                anchors.fill: parent
                searchElement: mainGrid
                isInHelpMode: popup.vm?.IsInHelpMode ?? false
                helpCommand: popup.vm?.HelpCommandObject ?? null
            }
        }
    }
}
