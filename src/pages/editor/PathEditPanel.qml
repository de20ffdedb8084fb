import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The path panel of the editor's right side, bound to the editor's view
// model: the title, the name, what the machine does with the paths, the
// settings of that use, and the weld, holes and border buttons. Each section
// is its own item in one column, so another panel can reuse the sections.
Rectangle {
    id: panel
    required property var vm
    // The editor's length unit: 0 millimetres, 1 inches.
    property int measurementUnits: 0

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 32
    color: Theme.EmbroideryPanelColor

    readonly property bool isPrint: vm.IsSelectedCraftingPathTypePrint
    readonly property bool isPen: vm.IsSelectedCraftingPathTypePen
    readonly property bool isGuide: vm.IsSelectedCraftingPathTypeGuide

    // A path operation: a glyph and its caption in the panel's button frame.
    component OperationButton: EmbIconTextButton {
        width: column.width
        fontIconsGlyphSize: 44
        labelStyleClassValue: ["LabelBody2"]
    }
    // Takes the stroke or the fill away.
    component NoColorButton: AppButton {
        styleClass: ["CancelButton"]
        height: 40
        leftPadding: 16
        rightPadding: 16
        text: "∅"
    }
    // The row of the list whose key is the given one; -1 when none is.
    function rowOf(list, key) {
        for (let i = 0; i < list.length; ++i)
            if (list[i].Key === key)
                return i;
        return -1;
    }

    Column {
        id: column
        x: 16
        y: 16
        width: panel.width - 32
        spacing: 12

        Row {
            spacing: 10
            Text {
                objectName: "pathTabIcon"
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 28
                color: Theme.PrimaryTextColor
                text: panel.vm.PathTabIcon
            }
            AppLabel {
                objectName: "pathTitle"
                anchors.verticalCenter: parent.verticalCenter
                styleClass: ["FramesSubHeading"]
                text: panel.vm.EditPanelHeader
            }
        }

        CustomEntry {
            objectName: "pathName"
            visible: panel.vm.IsNamePathElementVisible
            width: column.width
            height: 40
            borderColor: Theme.PanelButtonBorder
            borderWidth: 1
            cornerRadius: 8
            text: panel.vm.CraftingPathName
            onTextEdited: panel.vm.CraftingPathName = text
            onEditingFinished: {
                panel.vm.PathNameCompleted.execute();
                panel.vm.OnCraftingPathNameChanged();
            }
        }

        PanelPicker {
            objectName: "pathType"
            width: column.width
            model: panel.vm.CraftingPathItemSource
            currentIndex: panel.vm.HasMixedPathTypes ? -1 : panel.vm.PathType
            onActivated: (index) => {
                panel.vm.SelectedCraftingPathItem = model[index];
                panel.vm.CraftingPathTypeChanged.execute();
            }
        }

        // Print: stroke with its width, and fill.
        Column {
            objectName: "printSection"
            visible: panel.isPrint
            width: column.width
            spacing: 8
            PanelCaption { text: Tr.tr("crafting_project_path_label_stroke") }
            Row {
                spacing: 8
                ColorOnOffPicker {
                    objectName: "strokeColor"
                    width: 96
                    height: 40
                    color: panel.vm.StrokeColor
                    colorIsOff: !panel.vm.HasStrokeColor && !panel.vm.HasMixedStrokeColors
                    onColorPicked: (picked) => {
                        panel.vm.StrokeColor = picked;
                        panel.vm.OnCraftingPathStrokeColorChanged();
                    }
                }
                NoColorButton {
                    objectName: "noStroke"
                    onClicked: panel.vm.CraftingPathNoStrokeCommand.execute()
                }
            }
            PanelCaption { visible: panel.vm.HasStrokeSize; text: Tr.tr("common_label_width") }
            NumericControl {
                objectName: "strokeWidth"
                visible: panel.vm.HasStrokeSize
                width: column.width
                minimumValue: 0
                maximumValue: 20
                precision: 1
                value: panel.vm.StrokeWidthInMm
                hasMixedValues: panel.vm.HasMixedStrokeWidths
                onValueCommitted: {
                    panel.vm.StrokeWidthInMm = value;
                    panel.vm.PathThicknessChanged(true);
                }
            }
            PanelCaption { text: Tr.tr("common_label_fill") }
            Row {
                spacing: 8
                ColorOnOffPicker {
                    objectName: "fillColor"
                    width: 96
                    height: 40
                    color: panel.vm.FillColor
                    colorIsOff: !panel.vm.HasFillColor && !panel.vm.HasMixedFillColors
                    onColorPicked: (picked) => {
                        panel.vm.FillColor = picked;
                        panel.vm.OnCraftingPathFillColorChanged();
                    }
                }
                NoColorButton {
                    objectName: "noFill"
                    onClicked: panel.vm.CraftingPathNoFillCommand.execute()
                }
            }
        }

        // Pen: the pen and its colour.
        Column {
            objectName: "penSection"
            visible: panel.isPen
            width: column.width
            spacing: 8
            PanelPicker {
                objectName: "penType"
                width: column.width
                model: panel.vm.CraftingPathPenItemSource
                currentIndex: panel.vm.HasMixedPenTypes ? -1 : panel.rowOf(model, panel.vm.PenType)
                    onActivated: (index) => {
                    panel.vm.SelectedCraftingPathPenItem = model[index];
                    panel.vm.CraftingPathPenChanged.execute();
                }
            }
            PanelCaption { text: Tr.tr("crafting_project_path_label_pen_color") }
            ColorPicker {
                objectName: "penColor"
                width: 96
                height: 40
                borderColor: Theme.PanelButtonBorder
                color: panel.vm.StrokeColor
                editorShortcuts: panel.vm
                onColorPicked: (picked) => {
                    panel.vm.StrokeColor = picked;
                    panel.vm.OnCraftingPathStrokeColorChanged();
                }
            }
        }

        // Perforated cut: cut and gap lengths.
        Column {
            objectName: "perforatedSection"
            visible: panel.vm.IsSelectedCraftingPathTypePerforatedCut
            width: column.width
            spacing: 8
            PanelCaption { text: Tr.tr("crafting_project_cut_length") }
            MeasurementControl {
                objectName: "cutLength"
                width: column.width
                measurementUnits: panel.measurementUnits
                minimumValue: 0
                maximumValue: 20
                precision: 1
                value: panel.vm.StrokeCutLengthInMm
                hasMixedValues: panel.vm.HasMixedStrokeCutLengths
                onValueCommitted: {
                    panel.vm.StrokeCutLengthInMm = value;
                    panel.vm.OnCraftingPathCutLengthDebounced();
                }
            }
            PanelCaption { text: Tr.tr("crafting_project_gap_length") }
            MeasurementControl {
                objectName: "gapLength"
                width: column.width
                measurementUnits: panel.measurementUnits
                minimumValue: 0
                maximumValue: 20
                precision: 1
                value: panel.vm.StrokeGapLengthInMm
                hasMixedValues: panel.vm.HasMixedStrokeGapLengths
                onValueCommitted: {
                    panel.vm.StrokeGapLengthInMm = value;
                    panel.vm.OnCraftingPathGapLengthDebounced();
                }
            }
        }

        // Guide: its colour and opacity.
        Column {
            objectName: "guideSection"
            visible: panel.isGuide
            width: column.width
            spacing: 8
            PanelPicker {
                objectName: "guideColor"
                width: column.width
                model: panel.vm.CraftingGuideColorItemSource
                currentIndex: panel.vm.HasMixedGuideColors ? -1 : panel.vm.GuideColor
                    onActivated: (index) => {
                    panel.vm.SelectedCraftingPathColourItem = model[index];
                    panel.vm.CraftingPathGuideColorChanged.execute();
                }
            }
            PanelCaption { text: Tr.tr("crafting_project_label_opacity") }
            CustomSlider {
                objectName: "guideOpacity"
                width: column.width
                from: 0
                to: 1
                value: panel.vm.PathGuideOpacity
                onMoved: {
                    panel.vm.PathGuideOpacity = value;
                    panel.vm.OnCraftingPathGuideOpacityDebounced();
                }
            }
        }

        // Every use but print and guide: the material's colour.
        Row {
            objectName: "materialSection"
            visible: !panel.isPrint && !panel.isGuide
            spacing: 12
            ColorPicker {
                objectName: "materialColor"
                width: 96
                height: 40
                borderColor: Theme.PanelButtonBorder
                color: panel.vm.MaterialColor
                editorShortcuts: panel.vm
                onColorPicked: (picked) => {
                    panel.vm.MaterialColor = picked;
                    panel.vm.OnCraftingPathMaterialColorChanged();
                }
            }
            PanelCaption {
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.tr("crafting_project_path_label_material_color")
            }
        }

        OperationButton {
            objectName: "weld"
            visible: panel.vm.IsWeldPathElementVisible
            fontIconsGlyph: "\uEA1C"
            labelTextValue: Tr.tr("crafting_machine_toolbar_weld")
            command: panel.vm.WeldCommand
        }
        OperationButton {
            objectName: "makeHoles"
            visible: panel.vm.IsMakeHolesAvailable
            fontIconsGlyph: "\uEA1E"
            labelTextValue: Tr.tr("crafting_machine_toolbar_make_holes")
            command: panel.vm.MakeHolesCommand
        }
        OperationButton {
            objectName: "breakOutHoles"
            visible: panel.vm.IsBreakOutHolesAvailable
            fontIconsGlyph: "\uEA07"
            labelTextValue: Tr.tr("crafting_machine_toolbar_break_out_holes")
            command: panel.vm.BreakOutHolesCommand
        }
        OperationButton {
            objectName: "addBorder"
            visible: panel.vm.IsAddBorderPathElementVisible
            fontIconsGlyph: "\uE9FB"
            labelTextValue: Tr.tr("crafting_project_path_label_add_border")
        }
    }
}
