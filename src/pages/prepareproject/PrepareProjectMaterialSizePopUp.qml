import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The project page's material size: a typed width and height in the user's
// unit, or a preset; Cancel and OK. A typed size equal to a preset selects it.
PopupPage {
    id: popup
    objectName: "PrepareProjectMaterialSizePopUp"
    required property PrepareProjectViewModel vm
    readonly property PrepareProjectViewModel _viewModel: popup.vm

    // A dimension: its glyph, then its input in millimetres shown in the user's unit.
    component SizeLine: Row {
        id: line
        property string glyph
        property string glyphTopic
        property string inputName
        property string inputTopic
        property real minimumValue
        property real maximumValue
        property real value
        property int units
        // A change the user made (a step, a held step, a typed entry).
        signal committed(real value)

        anchors.horizontalCenter: parent.horizontalCenter
        height: 44
        spacing: 16
        Text {
            width: 44
            height: 44
            text: line.glyph
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            HelpView.topic: line.glyphTopic
        }
        MeasurementControl {
            objectName: line.inputName
            width: 178
            height: 44
            precision: 0
            useUnitsConverters: true
            measurementUnits: line.units
            minimumValue: line.minimumValue
            maximumValue: line.maximumValue
            value: line.value
            HelpView.topic: line.inputTopic
            onValueCommitted: line.committed(value)
        }
    }

    PrepareProjectCard {
        objectName: "materialSizeCard"
        width: 340
        height: 420
        cornerRadius: 16
        vm: popup.vm
        title: Tr.tr("crafting_project_canvas_label_material_size")
        titleTopic: "helpid_crafting_machine_craft_project_edit_popup_header_material_sizes"

        Column {
            objectName: "sizeInputs"
            anchors { left: parent.left; right: parent.right; leftMargin: 24; rightMargin: 24 }
            spacing: 24
            SizeLine {
                glyph: "\ue905"
                glyphTopic: "helpid_crafting_machine_craft_project_material_sizes_popup_image_width"
                inputName: "widthInput"
                inputTopic: "helpid_crafting_machine_craft_project_material_sizes_popup_width_controls"
                units: popup.vm?.MeasurementUnits ?? 0
                minimumValue: 50
                maximumValue: 647.7
                value: popup.vm?.MaterialSizeWidthInMm ?? 0
                onCommitted: (value) => {
                    if (!popup.vm)
                        return;
                    popup.vm.MaterialSizeWidthInMm = value;
                    popup.vm.OnMaterialSizeWidthChanged();
                }
            }
            SizeLine {
                glyph: "\ue904"
                glyphTopic: "helpid_crafting_machine_craft_project_material_sizes_popup_image_height"
                inputName: "heightInput"
                inputTopic: "helpid_crafting_machine_craft_project_material_sizes_popup_height_controls"
                units: popup.vm?.MeasurementUnits ?? 0
                minimumValue: 50
                maximumValue: 10000
                value: popup.vm?.MaterialSizeHeightInMm ?? 0
                onCommitted: (value) => {
                    if (!popup.vm)
                        return;
                    popup.vm.MaterialSizeHeightInMm = value;
                    popup.vm.OnMaterialSizeHeightChanged();
                }
            }
            Column {
                width: parent.width
                spacing: 16
                AppLabel {
                    objectName: "presetSizesLabel"
                    leftPadding: 8
                    styleClass: ["LabelPanelSubHeadingT"]
                    text: Tr.tr("crafting_project_popup_label_preset_sizes")
                    HelpView.topic: "helpid_crafting_machine_craft_project_material_sizes_popup_label_preset_sizes"
                }
                PickerEx {
                    objectName: "presetSizes"
                    anchors.right: parent.right
                    width: 270
                    height: 44
                    fontSize: 14
                    itemsSource: popup.vm?.MaterialSizeItems ?? null
                    selectedItem: popup.vm?.SelectedMaterialSize ?? null
                    displayMember: "Text"
                    HelpView.topic: "helpid_crafting_machine_craft_project_material_sizes_popup_preset_values_dropdown"
                    onSelectionChosen: (item) => {
                        if (!popup.vm)
                            return;
                        popup.vm.SelectedMaterialSize = item;
                        popup.vm.MaterialSizeChanged();
                    }
                }
            }
        }
        PrepareProjectOkCancel {
            objectName: "okCancelGrid"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
            cancelTopic: "helpid_crafting_machine_craft_project_material_sizes_popup_cancel_button"
            okTopic: "helpid_crafting_machine_craft_project_material_sizes_popup_apply_button"
            onCancel: popup.vm?.ClosePrepareProjectCommand()
            onApply: popup.vm?.ApplyMaterialSizeOnProject()
        }
    }
}
