import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The view page: the canvas size with Swap and the preset sizes, the canvas
// background colour, the ruler and grid switches, and the grid's size and
// colour. Every value is the view model's; a control writes one back only
// when the user commits it, so values the view model pushes write nothing.
Item {
    id: page
    // The editor's view model; without one every control keeps its default.
    property var vm: null

    readonly property int units: vm?.MeasurementUnits ?? 0

    // One glyph of the icon font.
    component IconLabel: Text {
        width: 36
        height: 36
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 36
        color: Theme.PrimaryTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    // An icon at the start, the input 178 wide at the end.
    component SizeRow: Item {
        property alias glyph: rowIcon.text
        default property alias input: inputArea.data
        width: parent ? parent.width : 0
        height: 44
        IconLabel {
            id: rowIcon
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            id: inputArea
            anchors.right: parent.right
            width: 178
            height: 44
        }
    }
    // "Color" and a swatch 66 wide.
    component ColorRow: Item {
        id: colorRow
        property string labelTopic
        default property alias swatch: swatchArea.data
        width: parent ? parent.width : 0
        height: 44
        AppLabel {
            width: parent.width - 66 - 8
            height: parent.height
            styleClass: ["LabelBody2"]
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: Tr.tr("emb_view_panel_view_label_color")
            HelpView.topic: colorRow.labelTopic
        }
        Item {
            id: swatchArea
            anchors.right: parent.right
            width: 66
            height: parent.height
        }
    }
    // An icon, a caption and a switch.
    component SwitchRow: Item {
        id: switchRow
        property alias glyph: switchIcon.text
        property string iconTopic
        property alias caption: switchCaption.text
        property string captionTopic
        default property alias control: switchArea.data
        width: parent ? parent.width : 0
        height: 44
        Text {
            id: switchIcon
            width: 44
            height: 44
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            HelpView.topic: switchRow.iconTopic
        }
        AppLabel {
            id: switchCaption
            x: 44 + 8
            width: switchArea.x - 8 - x
            height: parent.height
            styleClass: ["LabelBody2"]
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            HelpView.topic: switchRow.captionTopic
        }
        Item {
            id: switchArea
            anchors.right: parent.right
            width: 64
            height: parent.height
        }
    }

    Flickable {
        id: scroll
        objectName: "viewScroll"
        anchors.fill: parent
        anchors.margins: -32
        contentWidth: width
        contentHeight: viewPanel.height + 32 + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Drawn while the page is taller than its place: a sign that more lies below.
        Controls.ScrollBar.vertical: Controls.ScrollBar {
            objectName: "viewScrollBar"
            policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded
        }

        Column {
            id: viewPanel
            objectName: "viewPanel"
            x: 32
            y: 32
            width: scroll.width - 64
            spacing: 32

            AppLabel {
                objectName: "viewHeading"
                width: viewPanel.width
                styleClass: ["LabelPanelHeading"]
                text: Tr.tr("crafting_project_view_panel_label_view")
                HelpView.topic: "helpid_crafting_machine_canvas_view_panel_label"
            }

            Column {
                width: viewPanel.width
                spacing: 24

                AppLabel {
                    width: viewPanel.width
                    styleClass: ["LabelPanelSubHeading"]
                    text: Tr.tr("common_label_canvas")
                    HelpView.topic: "helpid_crafting_machine_canvas_view_panel_canvas_label"
                }
                SizeRow {
                    glyph: "\ue905"
                    HelpView.topic: "helpid_crafting_machine_canvas_view_panel_width_control"
                    MeasurementControl {
                        objectName: "canvasWidth"
                        anchors.fill: parent
                        measurementUnits: page.units
                        maximumValue: 4000
                        minimumValue: 10
                        precision: 0
                        useUnitsConverters: true
                        value: page.vm?.SvgCanvasWidth ?? 0
                        onValueCommitted: if (page.vm) page.vm.SvgCanvasWidth = value
                    }
                }
                SizeRow {
                    glyph: "\ue904"
                    HelpView.topic: "helpid_crafting_machine_canvas_view_panel_height_control"
                    MeasurementControl {
                        objectName: "canvasHeight"
                        anchors.fill: parent
                        measurementUnits: page.units
                        maximumValue: 4000
                        minimumValue: 10
                        precision: 0
                        useUnitsConverters: true
                        value: page.vm?.SvgCanvasHeight ?? 0
                        onValueCommitted: if (page.vm) page.vm.SvgCanvasHeight = value
                    }
                }
                PressFeedback {
                    objectName: "swapButton"
                    width: viewPanel.width
                    height: 44
                    radius: 12
                    border.width: 1
                    border.color: Theme.PanelButtonBorder
                    normalColor: Theme.PanelButtonBackground
                    pressedColor: Theme.DividerColor
                    command: page.vm?.ViewPanel.SwapHeightAndWidth ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_view_panel_swap"
                    IconLabel {
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\ue9bb"
                    }
                    AppLabel {
                        x: 44
                        width: parent.width - 44 - 8
                        height: parent.height
                        styleClass: ["LabelBody2"]
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: Tr.tr("emb_hoop_custom_sizeview_label_swap")
                    }
                }
                PickerEx {
                    objectName: "presetPicker"
                    width: viewPanel.width
                    height: 44
                    fontSize: 14
                    borderColor: Theme.PanelButtonBorder
                    backgroundColor: Theme.PanelButtonBackground
                    displayMember: "Text"
                    itemsSource: page.vm?.ViewPanel.PresetCanvasSizes ?? []
                    selectedItem: page.vm?.ViewPanel.SelectedPresetCanvasSize ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_view_panel_custom_picker"
                    onSelectionChosen: item => { if (page.vm) page.vm.ViewPanel.SelectedPresetCanvasSize = item; }
                }
                ColorRow {
                    labelTopic: "helpid_crafting_machine_canvas_view_panel_color_label"
                    ColorPicker {
                        objectName: "backgroundColorPicker"
                        anchors.fill: parent
                        borderColor: Theme.AccentColor
                        cornerRadius: 12
                        color: page.vm?.ViewPanel.BackgroundColor ?? "transparent"
                        editorShortcuts: page.vm
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_color_picker"
                        onColorPicked: picked => { if (page.vm) page.vm.ViewPanel.BackgroundColor = picked; }
                    }
                }
            }

            AppBox {
                width: viewPanel.width
                styleClass: ["PanelDivider"]
            }

            Column {
                width: viewPanel.width
                spacing: 16

                AppLabel {
                    width: viewPanel.width
                    styleClass: ["LabelPanelSubHeading"]
                    text: Tr.tr("crafting_project_view_panel_label_ruler")
                    HelpView.topic: "helpid_crafting_machine_canvas_view_panel_ruler_label"
                }
                SwitchRow {
                    glyph: "\ue9ef"
                    iconTopic: "helpid_crafting_machine_canvas_view_panel_ruler_grid_icon"
                    caption: Tr.tr("crafting_project_view_panel_label_display_ruler")
                    captionTopic: "helpid_crafting_machine_canvas_view_panel_display_ruler_label"
                    AppSwitch {
                        objectName: "rulerSwitch"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: page.vm?.ViewPanel.IsRulerVisible ?? false
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_ruler_visibility_switch"
                        onToggled: if (page.vm) page.vm.ViewPanel.IsRulerVisible = checked
                    }
                }
            }

            AppBox {
                width: viewPanel.width
                styleClass: ["PanelDivider"]
            }

            Column {
                width: viewPanel.width
                spacing: 24

                Column {
                    width: viewPanel.width
                    spacing: 16
                    AppLabel {
                        width: viewPanel.width
                        styleClass: ["LabelPanelSubHeading"]
                        text: Tr.tr("emb_view_panel_view_label_grid")
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_grid_label"
                    }
                    SwitchRow {
                        glyph: "\ue995"
                        iconTopic: "helpid_crafting_machine_canvas_view_panel_grid_icon"
                        caption: Tr.tr("emb_view_panel_view_label_display_grid")
                        captionTopic: "helpid_crafting_machine_canvas_view_panel_display_grid_label"
                        AppSwitch {
                            objectName: "gridSwitch"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            checked: page.vm?.ViewPanel.IsGridVisible ?? false
                            HelpView.topic: "helpid_crafting_machine_canvas_view_panel_grid_visible_switch"
                            onToggled: if (page.vm) page.vm.ViewPanel.IsGridVisible = checked
                        }
                    }
                }
                Item {
                    width: viewPanel.width
                    height: 44
                    AppLabel {
                        width: parent.width - 178 - 12
                        height: parent.height
                        styleClass: ["LabelBody2"]
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: Tr.tr("emb_view_panel_view_label_size")
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_size_label"
                    }
                    MeasurementControl {
                        objectName: "gridSize"
                        anchors.right: parent.right
                        width: 178
                        height: 44
                        maximumValue: 50
                        measurementUnits: page.units
                        minimumValue: 5
                        precision: 1
                        useUnitsConverters: true
                        value: page.vm?.ViewPanel.GridSizeInMm ?? 0
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_size_control"
                        onValueCommitted: if (page.vm) page.vm.ViewPanel.GridSizeInMm = value
                    }
                }
                ColorRow {
                    labelTopic: "helpid_crafting_machine_canvas_view_panel_grid_color_label"
                    ColorPicker {
                        objectName: "gridColorPicker"
                        anchors.fill: parent
                        borderColor: Theme.AccentColor
                        cornerRadius: 12
                        color: page.vm?.ViewPanel.GridColor ?? "transparent"
                        editorShortcuts: page.vm
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_grid_color_picker"
                        onColorPicked: picked => { if (page.vm) page.vm.ViewPanel.GridColor = picked; }
                    }
                }
            }
        }
    }
}
