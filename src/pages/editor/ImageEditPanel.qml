import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The image panel: the heading by usage, the name of a single image, print or
// guide, the guide's opacity, the actions of embedded drawings or of bitmaps,
// and the border of a single element. Every value is the view model's; the
// name reaches the design when the entry is left or Enter is pressed, the
// opacity after the view model's pause.
Item {
    id: panel
    required property var vm

    implicitWidth: 248

    // A sub-heading above a section's input.
    component SubHeading: AppLabel {
        width: parent ? parent.width : 0
        styleClass: ["LabelPanelSubHeadingT"]
        elide: Text.ElideRight
    }

    // The panel reaches into the right panel's margins, so it scrolls edge to edge.
    Flickable {
        id: scrollView
        objectName: "scrollView"
        anchors { fill: parent; leftMargin: -32; rightMargin: -32; bottomMargin: -32 }
        contentWidth: width
        contentHeight: grid.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Drawn while the panel is taller than its place: a sign that more lies below.
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded }

        Column {
            id: grid
            x: 32
            width: scrollView.width - 64
            bottomPadding: 32
            spacing: 0

            AppLabel {
                objectName: "imageTitle"
                width: grid.width
                topPadding: 16
                bottomPadding: 32
                styleClass: ["LabelPanelHeadingT"]
                elide: Text.ElideRight
                text: panel.vm?.ImagePanel?.SelectedImagePathItemName ?? ""
                HelpView.topic: panel.vm?.ImagePanel?.ImageTitleHelpID ?? ""
            }

            Column {
                objectName: "nameSection"
                width: grid.width
                visible: panel.vm?.ImagePanel?.IsImageNameAvailable ?? false
                SubHeading {
                    bottomPadding: 16
                    text: Tr.tr("common_label_name")
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_name_title"
                }
                CustomEntry {
                    id: imageNameInput
                    objectName: "ImageNameInput"
                    width: Math.min(256, grid.width)
                    height: 44
                    cornerRadius: 12
                    isCurvedCornersEnabled: true
                    borderWidth: 3
                    borderColor: Theme.PanelButtonBorder
                    backgroundColor: Theme.PanelTextboxBackground
                    styleClass: ["LabelBody2T"]
                    text: panel.vm?.ImagePanel?.CraftingImageName ?? ""
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_name_entry"
                    onTextEdited: if (panel.vm) panel.vm.ImagePanel.CraftingImageName = text
                    // Enter applies the name as typed, then trims its line breaks.
                    onAccepted: {
                        if (!panel.vm)
                            return;
                        panel.vm.ImagePanel.OnCraftingImageNameChanged();
                        panel.vm.ImagePanel.ImageNameCompleted.execute();
                    }
                    onActiveFocusChanged: {
                        if (activeFocus)
                            return;
                        if (panel.vm)
                            panel.vm.ImagePanel.OnCraftingImageNameChanged();
                        enabled = false;
                        enabled = true;
                    }
                }
                SectionDivider { width: grid.width }
            }

            Column {
                objectName: "typeSection"
                width: grid.width
                SubHeading {
                    bottomPadding: 16
                    text: Tr.tr("common_label_type")
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_type_title"
                }
                PickerEx {
                    objectName: "imageUsage"
                    width: grid.width
                    height: 44
                    fontSize: 14
                    itemsSource: panel.vm?.ImagePanel?.ImagePathItemSource ?? null
                    selectedItem: panel.vm?.ImagePanel?.SelectedImagePathItem ?? null
                    displayMember: "Text"
                    hasMixedValues: panel.vm?.ImagePanel?.HasMixedImageTypes ?? false
                    mixedValuesText: Tr.tr("common_mixed_values")
                    selectionChangedCommand: panel.vm?.ImagePanel?.ImagePathTypeChanged ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_type_picker"
                    onSelectionChosen: (item) => { if (panel.vm) panel.vm.ImagePanel.SelectedImagePathItem = item; }
                }
            }

            Column {
                objectName: "imageGuideSection"
                width: grid.width
                spacing: 6
                visible: panel.vm?.ImagePanel?.IsImageGuideVisible ?? false
                SubHeading {
                    topPadding: 32
                    bottomPadding: 16
                    text: Tr.tr("crafting_project_label_opacity")
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_opacity_title"
                }
                // Only the user's moves reach the view model, so showing a
                // selection never writes its opacity back.
                AppSlider {
                    objectName: "imageOpacity"
                    x: -8
                    width: grid.width + 16
                    to: 0.9
                    from: 0.1
                    value: panel.vm?.ImagePanel?.ImageGuideOpacity ?? 0.5
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_path_opacity_slider"
                    onMoved: {
                        if (!panel.vm)
                            return;
                        panel.vm.ImagePanel.ImageGuideOpacity = value;
                        panel.vm.ImagePanel.OnCraftingImageGuideOpacityDebounced();
                    }
                }
            }

            Column {
                objectName: "svgActions"
                width: grid.width
                visible: panel.vm?.ImagePanel?.IsImageSVGType ?? false
                SectionDivider { width: grid.width }
                PanelActionFrame {
                    objectName: "convertToCuttingPaths"
                    width: grid.width
                    glyph: "\uEA0C"
                    caption: Tr.tr("crafting_image_convert_to_cut_paths")
                    command: panel.vm?.ImagePanel?.ConvertToCuttingPaths ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_convert_to_cut_paths_button"
                }
                Item { width: 1; height: 24 }
                PanelActionFrame {
                    objectName: "convertToPenPaths"
                    width: grid.width
                    glyph: "\uEA5F"
                    caption: Tr.tr("crafting_image_convert_to_pen_paths")
                    command: panel.vm?.ImagePanel?.ConvertToPenPaths ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_convert_to_pen_paths_button"
                }
                Item { width: 1; height: 24 }
                PanelActionFrame {
                    objectName: "breakApart"
                    width: grid.width
                    visible: panel.vm?.ImagePanel?.IsBreakApartVisible ?? false
                    glyph: "\uEA4B"
                    caption: Tr.tr("crafting_image_break_apart")
                    command: panel.vm?.BreakApartCommand ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_break_apart_button"
                }
                PanelActionFrame {
                    objectName: "svgRemoveBackground"
                    width: grid.width
                    visible: panel.vm?.ImagePanel?.IsRemoveBackgroundVisible ?? false
                    glyph: "\uEA4A"
                    caption: Tr.tr("crafting_image_remove_background")
                    command: panel.vm?.ImagePanel?.RemoveBackgroundCommand ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_remove_background_button"
                }
            }

            Column {
                objectName: "rasterActions"
                width: grid.width
                spacing: 6
                visible: panel.vm?.ImagePanel?.IsImageBitmapType ?? false
                SectionDivider { width: grid.width }
                PanelActionFrame {
                    objectName: "removeBackground"
                    width: grid.width
                    glyph: "\uEA4A"
                    caption: Tr.tr("crafting_image_remove_background")
                    command: panel.vm?.ImagePanel?.RemoveBackgroundCommand ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_remove_background_button"
                }
            }

            Column {
                objectName: "addBorderSection"
                width: grid.width
                topPadding: 32
                spacing: 32
                visible: panel.vm?.ImagePanel?.IsAddBorderToImageAvailable ?? false
                SectionDivider { width: grid.width; above: 0; below: 0 }
                PanelActionFrame {
                    objectName: "addBorder"
                    width: grid.width
                    glyph: "\uE9FB"
                    caption: Tr.tr("crafting_project_path_label_add_border")
                    command: panel.vm?.NavigateAddBorder ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_image_panel_add_border_button"
                }
            }
        }
    }
}
