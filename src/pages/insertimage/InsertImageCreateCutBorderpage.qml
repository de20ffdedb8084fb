import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls
import Stitchwork.Editor

// The cut-border step of Print & Cut: the margin, round or sharp corners,
// holes, the way to background removal for a bitmap, then Back and OK. Only
// the margin writes back; the toggles ask the view model to switch.
Item {
    id: view

    property InsertImagePageViewModel vm: null
    readonly property bool round: vm?.IsRoundCornerSelected ?? true

    // Inline components see none of this file's ids: each segment is given the view model.
    component Corner: ToggleButtonItem {
        property InsertImagePageViewModel vm: null
        width: 44
        height: 44
        controlTemplate: Templates.tabButtonItemTemplate
        command: vm?.RoundOrSharpCommandObject ?? null
    }

    Column {
        width: parent.width
        spacing: 32

        Column {
            width: parent.width
            spacing: 16
            AppLabel {
                objectName: "marginLabel"
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("emb_frames_modal_margin")
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_cut_border_label_margin_measurement"
            }
            Item {
                anchors.right: parent.right
                width: 178
                height: 44
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_cut_border_margin_measurement"
                MeasurementControl {
                    objectName: "marginInput"
                    anchors.fill: parent
                    minimumValue: 0
                    maximumValue: 50
                    precision: 1
                    useUnitsConverters: true
                    measurementUnits: view.vm?.MeasurementUnits ?? 0
                    value: view.vm?.MarginInMm ?? 0
                    onValueCommitted: if (view.vm) view.vm.MarginInMm = value
                }
            }
        }

        Column {
            width: parent.width
            spacing: 16
            AppLabel {
                objectName: "cornersLabel"
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("emb_frames_modal_corners")
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_cut_border_label_modal_corners"
            }
            Rectangle {
                anchors.right: parent.right
                width: 88
                height: 44
                radius: 12
                clip: true
                color: Theme.EmbroideryMenuButtonColor
                Row {
                    Corner {
                        objectName: "roundCorners"
                        vm: view.vm
                        icon: "\ue9fd"
                        selected: view.round
                        HelpView.topic: "helpid_crafting_machine_canvas_insert_image_cut_border_toggle_round_corners"
                    }
                    Corner {
                        objectName: "sharpCorners"
                        vm: view.vm
                        icon: "\ue9fe"
                        selected: !view.round
                        HelpView.topic: "helpid_crafting_machine_canvas_insert_image_cut_border_toggle_sharp_corners"
                    }
                }
            }
        }

        CheckButtonItem {
            objectName: "holes"
            width: parent.width
            controlTemplate: Templates.checkButtonTemplate
            text: Tr.tr("crafting_project_add_borders_exclude_holes")
            selected: view.vm?.ExcludeHolesSwitch ?? false
            command: view.vm?.HolesOnOffCommandObject ?? null
            HelpView.topic: "helpid_crafting_machine_canvas_insert_image_cut_border_exclude_hols_check"
        }

        Item {
            width: parent.width
            height: 44
            visible: view.vm?.RemovableBackground ?? false
            EmbIconTextButton {
                objectName: "removeBackground"
                anchors.right: parent.right
                height: 44
                fontIconsGlyph: "\uea4a"
                fontIconsGlyphSize: 44
                labelTextValue: Tr.tr("crafting_image_remove_background")
                labelStyleClassValue: ["LabelBody2"]
                onClicked: view.vm?.RemoveBackgroundCommand()
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_cut_border_remove_background"
            }
        }
    }

    InsertImageButtonRow {
        cancelName: "borderBack"
        okName: "borderOk"
        cancelText: Tr.tr("common_label_back")
        okEnabled: view.vm?.OkButtonIsEnabled ?? false
        cancelTopic: "helpid_crafting_machine_canvas_insert_image_cut_border_cancel"
        okTopic: "helpid_crafting_machine_canvas_insert_image_cut_border_apply"
        onCancelled: view.vm?.CancelInsertImage()
        onConfirmed: view.vm?.ApplyInsertImage()
    }
}
