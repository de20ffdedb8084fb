import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Stitchwork.Shell
import Stitchwork.Controls

// The path panel of the editor's right side, bound to the editor's view
// model: the title, the name, what the machine does with the paths, the one
// section of that use (all nine are built once and only shown or hidden),
// then weld, make holes, undo holes and the add-border tile. Every user action
// goes to one view-model member; the panel keeps no state of its own.
//
// It scrolls by itself: the scroll area reaches 32 past the host's left,
// right and bottom edges, the content keeps 32 from the sides. Its implicit
// height is what it needs unscrolled, so a host may also size it to fit.
Rectangle {
    id: panel
    required property var vm
    // The editor's length unit for the cut and gap lengths: 0 millimetres, 1 inches.
    property int measurementUnits: vm.MeasurementUnits

    implicitWidth: 300
    implicitHeight: content.implicitHeight
    color: Theme.EmbroideryPanelColor

    // A heading over or beside an input.
    component Caption: AppLabel {
        styleClass: ["LabelPanelSubHeadingT"]
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    // A line between two groups, 32 from each.
    component Divider: AppBox {
        styleClass: ["PanelDivider"]
        Layout.fillWidth: true
        Layout.topMargin: 32
        Layout.bottomMargin: 32
    }
    // Over a swatch while the selected paths differ in its colour; taps pass through.
    component MixedMark: Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.EmbroideryPanelColor
        border.color: Theme.PanelButtonBorder
        border.width: 1
        GlyphLabel {
            anchors.centerIn: parent
            text: "\uea1f"
        }
    }
    // One glyph of the icon font in a 44 square.
    component GlyphLabel: Text {
        width: 44
        height: 44
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: Theme.PrimaryTextColor
    }
    // A drop-down of the view model's rows, shown by their text.
    component RowPicker: PickerEx {
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        fontSize: 14
        displayMember: "Text"
        mixedValuesText: Tr.tr("common_mixed_values")
    }
    // A path operation: a glyph and its caption in the panel's button frame.
    component OperationButton: EmbIconTextButton {
        Layout.fillWidth: true
        fontIconsGlyphSize: 44
        labelStyleClassValue: ["LabelBody2"]
    }
    // Caption and swatch of a colour, the swatch 66 wide at the right.
    component ColorRow: Item {
        id: row
        property var vm
        property alias caption: rowCaption.text
        property string captionTopic
        property string swatchName
        property color swatchColor
        property string swatchTopic
        property alias mixed: rowMixed.visible
        signal picked(color value)

        Layout.fillWidth: true
        implicitHeight: 44

        Caption {
            id: rowCaption
            width: row.width - 66 - 8
            height: row.height
            HelpView.topic: row.captionTopic
        }
        ColorPicker {
            objectName: row.swatchName
            x: row.width - 66
            width: 66
            height: 44
            cornerRadius: 12
            borderColor: Theme.PanelButtonBorder
            color: row.swatchColor
            editorShortcuts: row.vm
            HelpView.topic: row.swatchTopic
            onColorPicked: (value) => row.picked(value)
            MixedMark {
                id: rowMixed
                objectName: row.swatchName + "Mixed"
            }
        }
    }
    // The material's colour, the same row in every section that has one.
    component MaterialRow: ColorRow {
        caption: Tr.tr("crafting_project_path_label_material_color")
        swatchColor: vm.PathPanel.MaterialColor
        mixed: vm.PathPanel.HasMixedMaterialColors
        onPicked: (value) => {
            vm.PathPanel.MaterialColor = value;
            vm.PathPanel.OnCraftingPathMaterialColorChanged();
        }
    }
    // Caption, a colour that may be off, and the button that takes it away.
    component OnOffRow: Item {
        id: onOff
        property alias caption: onOffCaption.text
        property string captionTopic
        property string swatchName
        property color swatchColor
        property bool swatchOff
        property string swatchTopic
        property alias mixed: onOffMixed.visible
        property string buttonName
        property Command buttonCommand: null
        property alias buttonGlyph: onOffGlyph.text
        property string buttonTopic
        signal picked(color value)

        Layout.fillWidth: true
        implicitHeight: 44

        Caption {
            id: onOffCaption
            width: onOff.width - 66 - 44 - 16
            height: onOff.height
            HelpView.topic: onOff.captionTopic
        }
        ColorOnOffPicker {
            objectName: onOff.swatchName
            x: onOff.width - 44 - 8 - 66
            width: 66
            height: 44
            color: onOff.swatchColor
            colorIsOff: onOff.swatchOff
            HelpView.topic: onOff.swatchTopic
            onColorPicked: (value) => onOff.picked(value)
            MixedMark {
                id: onOffMixed
                objectName: onOff.swatchName + "Mixed"
            }
        }
        PressFeedback {
            objectName: onOff.buttonName
            x: onOff.width - 44
            width: 44
            height: 44
            radius: 12
            normalColor: Theme.EmbroideryMenuButtonColor
            command: onOff.buttonCommand
            GlyphLabel {
                id: onOffGlyph
                HelpView.topic: onOff.buttonTopic
            }
        }
    }
    // A length in millimetres from 0 to 20, one decimal, right-aligned.
    component LengthInput: MeasurementControl {
        Layout.alignment: Qt.AlignRight
        Layout.preferredWidth: 178
        Layout.preferredHeight: 44
        minimumValue: 0
        maximumValue: 20
        precision: 1
    }

    Flickable {
        id: scroll
        objectName: "pathPanelScroll"
        x: -32
        width: panel.width + 64
        height: panel.height + 32
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Drawn while the panel is taller than its place: a sign that more lies below.
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded }

        ColumnLayout {
            id: content
            x: 32
            width: scroll.width - 64
            spacing: 0

            // A click beside the inputs takes the focus from the name entry,
            // which then hands its name over.
            TapHandler {
                onTapped: panel.forceActiveFocus()
            }

            AppLabel {
                objectName: "pathTitle"
                Layout.fillWidth: true
                Layout.bottomMargin: 32
                topPadding: 16
                styleClass: ["LabelPanelHeadingT"]
                wrapMode: Text.Wrap
                text: panel.vm.PathPanel.EditPanelHeader
                HelpView.topic: panel.vm.PathPanel.PathTitleHelpID
            }

            ColumnLayout {
                objectName: "nameBlock"
                visible: panel.vm.PathPanel.IsNamePathElementVisible
                Layout.fillWidth: true
                spacing: 0
                Caption {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    text: Tr.tr("common_label_name")
                    HelpView.topic: "helpid_crafting_machine_canvas_crafting_path_view_label_name"
                }
                // Sized by the layout alone: a width taken from the column's
                // own width was read as 0 when the panel came up with a path
                // already selected, and the layout kept that.
                Rectangle {
                    objectName: "pathNameFrame"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 256
                    Layout.preferredHeight: 44
                    radius: 12
                    clip: true
                    color: Theme.PanelTextboxBackground
                    border.color: Theme.PanelButtonBorder
                    border.width: 1
                    HelpView.topic: "helpid_crafting_machine_canvas_crafting_path_view_entry_name_field"
                    CustomEntry {
                        objectName: "pathName"
                        anchors.fill: parent
                        cornerRadius: 12
                        borderWidth: 2
                        borderColor: Theme.PanelButtonBorder
                        backgroundColor: Theme.PanelTextboxBackground
                        styleClass: ["LabelBody2T"]
                        text: panel.vm.PathPanel.CraftingPathName
                        onTextEdited: panel.vm.PathPanel.CraftingPathName = text
                        // Trimmed first, so a line break never reaches the
                        // design and leaving the entry renames nothing again.
                        onAccepted: {
                            panel.vm.PathPanel.PathNameCompleted.execute();
                            panel.vm.PathPanel.OnCraftingPathNameChanged();
                        }
                        // Off and on again, as the image and group panels do, so
                        // the entry lets go of its editing state.
                        onActiveFocusChanged: {
                            if (activeFocus)
                                return;
                            panel.vm.PathPanel.OnCraftingPathNameChanged();
                            enabled = false;
                            enabled = true;
                        }
                    }
                }
                Divider {}
            }

            Caption {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                text: Tr.tr("common_label_type")
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_label_type_title"
            }
            RowPicker {
                objectName: "pathType"
                Layout.bottomMargin: 32
                itemsSource: panel.vm.PathPanel.CraftingPathItemSource
                selectedItem: panel.vm.PathPanel.SelectedCraftingPathItem
                hasMixedValues: panel.vm.PathPanel.HasMixedPathTypes
                selectionChangedCommand: panel.vm.PathPanel.CraftingPathTypeChanged
                onSelectionChosen: (item) => panel.vm.PathPanel.SelectedCraftingPathItem = item
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_picker_type"
            }

            // Print: stroke with its width, and fill.
            ColumnLayout {
                objectName: "printSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypePrint
                Layout.fillWidth: true
                spacing: 0
                OnOffRow {
                    Layout.bottomMargin: 16
                    caption: Tr.tr("crafting_project_path_label_stroke")
                    captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_print_stroke_title"
                    swatchName: "strokeColor"
                    swatchColor: panel.vm.PathPanel.StrokeColor
                    swatchOff: !panel.vm.PathPanel.HasStrokeColor
                    swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_print_stroke_picker_color"
                    mixed: panel.vm.PathPanel.HasMixedStrokeColors
                    buttonName: "noStroke"
                    buttonCommand: panel.vm.PathPanel.CraftingPathNoStrokeCommand
                    buttonGlyph: "\ue9fa"
                    buttonTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_print_stroke_no_line_button"
                    onPicked: (value) => {
                        panel.vm.PathPanel.StrokeColor = value;
                        panel.vm.PathPanel.OnCraftingPathStrokeColorChanged();
                    }
                }
                // Millimetres whatever the user's unit. A single step or a typed
                // width applies at once; a held button applies once, after its last step.
                LengthInput {
                    objectName: "strokeWidth"
                    visible: panel.vm.PathPanel.HasStrokeSize
                    value: panel.vm.PathPanel.StrokeWidthInMm
                    hasMixedValues: panel.vm.PathPanel.HasMixedStrokeWidths
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_print_stroke_line_width"
                    onValueCommitted: (repeated) => {
                        panel.vm.PathPanel.StrokeWidthInMm = value;
                        panel.vm.PathPanel.PathThicknessChanged(repeated);
                    }
                }
                OnOffRow {
                    Layout.topMargin: 32
                    caption: Tr.tr("common_label_fill")
                    captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_print_fill_title"
                    swatchName: "fillColor"
                    swatchColor: panel.vm.PathPanel.FillColor
                    swatchOff: !panel.vm.PathPanel.HasFillColor
                    swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_print_fill_picker_color"
                    mixed: panel.vm.PathPanel.HasMixedFillColors
                    buttonName: "noFill"
                    buttonCommand: panel.vm.PathPanel.CraftingPathNoFillCommand
                    buttonGlyph: "\ue9fc"
                    buttonTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_print_fill_no_fill_button"
                    onPicked: (value) => {
                        panel.vm.PathPanel.FillColor = value;
                        panel.vm.PathPanel.OnCraftingPathFillColorChanged();
                    }
                }
            }

            // Pen: the pen, its colour and the material's.
            ColumnLayout {
                objectName: "penSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypePen
                Layout.fillWidth: true
                spacing: 0
                Caption {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    text: Tr.tr("common_label_pen")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_pen_title_pen"
                }
                RowPicker {
                    objectName: "penType"
                    Layout.bottomMargin: 32
                    itemsSource: panel.vm.PathPanel.CraftingPathPenItemSource
                    selectedItem: panel.vm.PathPanel.SelectedCraftingPathPenItem
                    hasMixedValues: panel.vm.PathPanel.HasMixedPenTypes
                    selectionChangedCommand: panel.vm.PathPanel.CraftingPathPenChanged
                    onSelectionChosen: (item) => panel.vm.PathPanel.SelectedCraftingPathPenItem = item
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_pen_picker_pen"
                }
                ColorRow {
                    vm: panel.vm
                    Layout.bottomMargin: 32
                    caption: Tr.tr("crafting_project_path_label_pen_color")
                    captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_pen_color_title"
                    swatchName: "penColor"
                    swatchColor: panel.vm.PathPanel.StrokeColor
                    swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_pen_picker_color"
                    mixed: panel.vm.PathPanel.HasMixedStrokeColors
                    onPicked: (value) => {
                        panel.vm.PathPanel.StrokeColor = value;
                        panel.vm.PathPanel.OnCraftingPathStrokeColorChanged();
                    }
                }
                MaterialRow {
                    vm: panel.vm
                    swatchName: "penMaterialColor"
                    captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_pen_material_title"
                    swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_pen_material_color"
                }
            }

            MaterialRow {
                objectName: "cutSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypeCut
                vm: panel.vm
                swatchName: "cutMaterialColor"
                captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_cut_material_title"
                swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_cut_material_color"
            }

            // Perforated cut: the material, then how long each cut and each gap is.
            ColumnLayout {
                objectName: "perforatedSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypePerforatedCut
                Layout.fillWidth: true
                spacing: 16
                MaterialRow {
                    vm: panel.vm
                    Layout.bottomMargin: 16
                    swatchName: "perforatedMaterialColor"
                    captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_cut_material_color"
                    swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_cut_color_picker"
                }
                Caption {
                    Layout.fillWidth: true
                    text: Tr.tr("crafting_project_cut_length")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_label_cut_length"
                }
                LengthInput {
                    objectName: "cutLength"
                    Layout.bottomMargin: 16
                    useUnitsConverters: true
                    measurementUnits: panel.measurementUnits
                    value: panel.vm.PathPanel.StrokeCutLengthInMm
                    hasMixedValues: panel.vm.PathPanel.HasMixedStrokeCutLengths
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_cut_length_controller"
                    onValueCommitted: {
                        panel.vm.PathPanel.StrokeCutLengthInMm = value;
                        panel.vm.PathPanel.OnCraftingPathCutLengthDebounced();
                    }
                }
                Caption {
                    Layout.fillWidth: true
                    text: Tr.tr("crafting_project_gap_length")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_label_gap_length"
                }
                LengthInput {
                    objectName: "gapLength"
                    useUnitsConverters: true
                    measurementUnits: panel.measurementUnits
                    value: panel.vm.PathPanel.StrokeGapLengthInMm
                    hasMixedValues: panel.vm.PathPanel.HasMixedStrokeGapLengths
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_gap_length_contoller"
                    onValueCommitted: {
                        panel.vm.PathPanel.StrokeGapLengthInMm = value;
                        panel.vm.PathPanel.OnCraftingPathGapLengthDebounced();
                    }
                }
            }

            MaterialRow {
                objectName: "scoreSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypeScore
                vm: panel.vm
                swatchName: "scoreMaterialColor"
                captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_score_material_title"
                swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_score_material_color"
            }
            MaterialRow {
                objectName: "engraveSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypeEngrave
                vm: panel.vm
                swatchName: "engraveMaterialColor"
                captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_engrave_material_title"
                swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_engrave_material_color"
            }
            MaterialRow {
                objectName: "debossSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypeDeboss
                vm: panel.vm
                swatchName: "debossMaterialColor"
                captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_deboss_material_title"
                swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_deboss_material_color"
            }

            // Guide: one of six colours, and how opaque the guides are drawn.
            ColumnLayout {
                objectName: "guideSection"
                visible: panel.vm.PathPanel.IsSelectedCraftingPathTypeGuide
                Layout.fillWidth: true
                spacing: 16
                Caption {
                    Layout.fillWidth: true
                    text: Tr.tr("emb_view_panel_view_label_color")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_guide_label_color"
                }
                RowPicker {
                    objectName: "guideColor"
                    Layout.bottomMargin: 16
                    itemsSource: panel.vm.PathPanel.CraftingGuideColorItemSource
                    selectedItem: panel.vm.PathPanel.SelectedCraftingPathColourItem
                    hasMixedValues: panel.vm.PathPanel.HasMixedGuideColors
                    selectionChangedCommand: panel.vm.PathPanel.CraftingPathGuideColorChanged
                    onSelectionChosen: (item) => panel.vm.PathPanel.SelectedCraftingPathColourItem = item
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_guide_color_picker"
                }
                Caption {
                    Layout.fillWidth: true
                    text: Tr.tr("crafting_project_label_opacity")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_label_opacity"
                }
                // Only the user's moves go back: a value the view model shows
                // when the selection changes must not rewrite the guides.
                AppSlider {
                    objectName: "guideOpacity"
                    Layout.fillWidth: true
                    Layout.leftMargin: -8
                    Layout.rightMargin: -8
                    from: 0
                    to: 1
                    value: panel.vm.PathPanel.PathGuideOpacity
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_opacity_slider"
                    onMoved: {
                        panel.vm.PathPanel.PathGuideOpacity = value;
                        panel.vm.PathPanel.OnCraftingPathGuideOpacityDebounced();
                    }
                }
            }

            MaterialRow {
                objectName: "mixedSection"
                visible: panel.vm.PathPanel.HasMixedPathTypes
                vm: panel.vm
                swatchName: "mixedMaterialColor"
                captionTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_mixed_types_material_color_title"
                swatchTopic: "helpid_crafting_machine_canvas_edit_panel_path_view_mixed_types_material_color"
            }

            // Weld and Make Holes hide when they do not apply; Undo Holes greys out.
            Divider {}
            OperationButton {
                objectName: "weld"
                visible: panel.vm.PathPanel.IsWeldPathElementVisible
                Layout.bottomMargin: 32
                fontIconsGlyph: "\uea1c"
                labelTextValue: Tr.tr("crafting_machine_toolbar_weld")
                command: panel.vm.PathPanel.WeldCommand
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_weld"
            }
            OperationButton {
                objectName: "makeHoles"
                visible: panel.vm.PathPanel.IsMakeHolesAvailable
                Layout.bottomMargin: 32
                fontIconsGlyph: "\uea1e"
                labelTextValue: Tr.tr("crafting_machine_toolbar_make_holes")
                command: panel.vm.PathPanel.MakeHolesCommand
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_make_holes"
            }
            OperationButton {
                objectName: "breakOutHoles"
                isAvailable: panel.vm.PathPanel.IsBreakOutHolesAvailable
                fontIconsGlyph: "\uea07"
                labelTextValue: Tr.tr("crafting_machine_toolbar_undo_holes")
                command: panel.vm.PathPanel.BreakOutHolesCommand
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_break_out_holes"
            }

            // The border around the one selected element.
            ColumnLayout {
                objectName: "addBorderRow"
                visible: panel.vm.PathPanel.IsAddBorderPathElementVisible
                Layout.fillWidth: true
                spacing: 0
                Divider {}
                PressFeedback {
                    objectName: "addBorder"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    radius: 12
                    border.color: Theme.PanelButtonBorder
                    border.width: 1
                    normalColor: Theme.PanelButtonBackground
                    pressedColor: Theme.DividerColor
                    command: panel.vm.NavigateAddBorder
                    Item {
                        anchors.fill: parent
                        HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_view_add_border"
                        GlyphLabel {
                            text: "\ue9fb"
                        }
                        AppLabel {
                            objectName: "addBorderLabel"
                            x: 44
                            width: parent.width - 44 - 8
                            height: parent.height
                            styleClass: ["LabelBody2"]
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: Tr.tr("crafting_project_path_label_add_border")
                        }
                    }
                }
            }
        }
    }
}
