import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls
import Stitchwork.Editor

// The wizard's first step: what the picture becomes, the DPI of an SVG
// without a size of its own, then Cancel and OK (or Next). The rows show the
// view model's choice; a tap asks the view model to choose.
Item {
    id: view

    property InsertImagePageViewModel vm: null

    // Inline components see none of this file's ids: each row is given the view model.
    component Option: ToggleButtonItem {
        property InsertImagePageViewModel vm: null
        property int option
        width: parent.width
        controlTemplate: Templates.radioButtonTemplate
        selected: Converters.selectedInsertImage(vm?.SelectedRadioButton ?? 0, option)
        command: vm?.RadioButtonCommandObject ?? null
        commandParameter: option
    }
    component DpiOption: ToggleButtonItem {
        property InsertImagePageViewModel vm: null
        width: parent.width
        controlTemplate: Templates.radioButtonTemplate
        command: vm?.RadioButtonDPICommandObject ?? null
    }

    Column {
        width: parent.width
        spacing: 32

        AppLabel {
            objectName: "optionsQuestion"
            width: parent.width
            wrapMode: Text.WordWrap
            styleClass: ["LabelPanelSubHeading"]
            text: Tr.tr("insert_image_label_main_options")
            HelpView.topic: "helpid_crafting_machine_canvas_insert_image_title"
        }

        Column {
            width: parent.width
            spacing: 24

            Option {
                objectName: "printandcut"
                vm: view.vm
                option: UiEnums.SelectedInsertImageEnum.PrintAndCut
                text: Tr.tr("crafting_common_text_print_and_cut")
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_print_and_cut"
            }
            Option {
                objectName: "print"
                vm: view.vm
                option: UiEnums.SelectedInsertImageEnum.Print
                text: Tr.tr("common_label_print")
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_print"
            }
            Option {
                objectName: "backgroundguide"
                vm: view.vm
                option: UiEnums.SelectedInsertImageEnum.BackgroudnGuide
                text: Tr.tr("crafting_image_use_as_background_guide")
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_use_as_background_guide"
            }
            // A PNG or JPEG is not traced into paths from here.
            Option {
                objectName: "cutpaths"
                vm: view.vm
                option: UiEnums.SelectedInsertImageEnum.CutToPaths
                visible: Converters.isNot(view.vm?.InsertImageIsPNGJPG ?? false)
                text: Tr.tr("crafting_image_convert_to_cut_paths")
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_convert_to_cut_paths"
            }
            Option {
                objectName: "penpaths"
                vm: view.vm
                option: UiEnums.SelectedInsertImageEnum.PenToPaths
                visible: Converters.isNot(view.vm?.InsertImageIsPNGJPG ?? false)
                text: Tr.tr("crafting_image_convert_to_pen_paths")
                HelpView.topic: "helpid_crafting_machine_canvas_insert_image_convert_to_pen_paths"
            }

            Column {
                objectName: "dpiGroup"
                width: parent.width
                spacing: 24
                visible: view.vm?.ShowDPIRadio ?? false

                AppLabel {
                    objectName: "dpiTitle"
                    topPadding: 48
                    bottomPadding: 8
                    styleClass: ["LabelPanelSubHeading"]
                    text: Tr.format("crafting_label_dots_per_inch", "DPI", [])
                    HelpView.topic: "helpid_crafting_machine_canvas_insert_image_dpi_title"
                }
                DpiOption {
                    objectName: "radio72"
                    vm: view.vm
                    text: "72"
                    selected: Converters.isNot(view.vm?.IsSelectedDefaultDpi ?? true)
                    HelpView.topic: "helpid_crafting_machine_canvas_insert_image_dpi72"
                }
                DpiOption {
                    objectName: "radio96"
                    vm: view.vm
                    text: "96"
                    selected: view.vm?.IsSelectedDefaultDpi ?? true
                    HelpView.topic: "helpid_crafting_machine_canvas_insert_image_dpi96"
                }
            }
        }
    }

    InsertImageButtonRow {
        cancelName: "optionsCancel"
        okName: "optionsOk"
        okText: view.vm?.ApplyOrNextInsertImageText ?? ""
        okEnabled: view.vm?.OkButtonIsEnabled ?? false
        cancelTopic: view.vm?.CancelButtonHelpId ?? ""
        okTopic: view.vm?.OkButtonHelpId ?? ""
        onCancelled: view.vm?.CancelInsertImage()
        onConfirmed: view.vm?.ApplyInsertImage()
    }
}
