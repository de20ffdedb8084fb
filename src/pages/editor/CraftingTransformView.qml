import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The transform tab: the selection's width and height (also as percentages
// of its size when selected), the lock, the angle, quarter turns and flips.
// It shows the view model's values and hands every user edit back: a control
// writes its property only on a commit of the user's, then the command runs;
// a value the view model pushes (a new selection, a turn, a drag) only shows.
// Its scroll area reaches the panel's edges and scrolls what does not fit.
Item {
    id: view
    // The editor's view model; without one the controls keep their defaults.
    property var vm: null

    readonly property int units: vm?.MeasurementUnits ?? 0

    // One glyph of the icon font in a 44 square.
    component IconLabel: Text {
        width: 44
        height: 44
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: Theme.PrimaryTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    // An icon at the start and a 178-wide input cell at the end.
    component InputRow: Item {
        id: inputRow
        property alias glyph: icon.text
        property string iconTopic
        default property alias cell: cellArea.data
        width: parent ? parent.width : 0
        height: 44
        IconLabel {
            id: icon
            HelpView.topic: inputRow.iconTopic
        }
        Item {
            id: cellArea
            anchors.right: parent.right
            width: 178
            height: 44
        }
    }
    component Gap: Item {
        width: 1
    }
    // A framed glyph running a command of the view model.
    component FramedButton: PressFeedback {
        property alias glyph: glyphText.text
        width: 44
        height: 44
        radius: 12
        normalColor: Theme.EmbroideryMenuButtonColor
        pressedColor: Theme.DividerColor
        IconLabel {
            id: glyphText
        }
    }

    Flickable {
        id: scroll
        objectName: "transformScroll"
        anchors.fill: parent
        anchors.leftMargin: -32
        anchors.rightMargin: -32
        anchors.bottomMargin: -32
        contentWidth: width
        contentHeight: content.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 32
            width: scroll.width - 64

            AppLabel {
                objectName: "transformHeading"
                width: content.width
                topPadding: 16
                styleClass: ["LabelPanelHeadingT"]
                verticalAlignment: Text.AlignVCenter
                maximumLineCount: 1
                elide: Text.ElideRight
                text: Tr.tr("common_label_transform")
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_transform_title"
            }
            Gap { height: 32 }
            AppLabel {
                objectName: "transformSizeHeading"
                width: content.width
                styleClass: ["LabelPanelSubHeadingT"]
                maximumLineCount: 1
                elide: Text.ElideRight
                text: Tr.tr("common_label_size")
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_size_title"
            }
            Gap { height: 16 }
            InputRow {
                glyph: "\ue905"
                iconTopic: "helpid_crafting_machine_canvas_edit_panel_transform_view_size_width_image"
                MeasurementControl {
                    objectName: "transformWidth"
                    anchors.fill: parent
                    anchors.margins: 1
                    minimumValue: 0.1
                    maximumValue: 1000
                    precision: 1
                    useUnitsConverters: true
                    measurementUnits: view.units
                    value: view.vm?.Transform.SelectionWidthInMm ?? 0
                    command: view.vm?.Transform.SelectionWidthChangedCmd ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_size_width_mm"
                    onValueCommitted: if (view.vm) view.vm.Transform.SelectionWidthInMm = value
                }
            }
            Gap { height: 16 }
            InputRow {
                PercentageControl {
                    objectName: "transformWidthPercentage"
                    anchors.fill: parent
                    minimumValue: 1
                    maximumValue: 1600
                    value: view.vm?.Transform.SelectionWidthPercentage ?? 0
                    command: view.vm?.Transform.SelectionWidthPercentageCmd ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_size_width_percentage"
                    onValueCommitted: if (view.vm) view.vm.Transform.SelectionWidthPercentage = value
                }
            }
            Gap { height: 32 }
            InputRow {
                glyph: "\ue904"
                iconTopic: "helpid_crafting_machine_canvas_edit_panel_transform_view_size_height_image"
                MeasurementControl {
                    objectName: "transformHeight"
                    anchors.fill: parent
                    minimumValue: 0.1
                    maximumValue: 1000
                    precision: 1
                    useUnitsConverters: true
                    measurementUnits: view.units
                    value: view.vm?.Transform.SelectionHeightInMm ?? 0
                    command: view.vm?.Transform.SelectionHeightChangedCmd ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_size_height_mm"
                    onValueCommitted: if (view.vm) view.vm.Transform.SelectionHeightInMm = value
                }
            }
            Gap { height: 16 }
            InputRow {
                PercentageControl {
                    objectName: "transformHeightPercentage"
                    anchors.fill: parent
                    minimumValue: 1
                    maximumValue: 1600
                    value: view.vm?.Transform.SelectionHeightPercentage ?? 0
                    command: view.vm?.Transform.SelectionHeightPercentageCmd ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_size_height_percentage"
                    onValueCommitted: if (view.vm) view.vm.Transform.SelectionHeightPercentage = value
                }
            }
            Gap { height: 24 }
            Item {
                width: content.width
                height: 44
                IconLabel {
                    x: -5
                    text: "\ue923"
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_lock_proportion_icon"
                }
                AppLabel {
                    x: 34
                    width: lockSwitch.x - x
                    height: 44
                    styleClass: ["LabelBody2"]
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: Tr.tr("common_label_lock_proportions")
                    HelpView.hint: "Lock Proportions"
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_lock_proportion_title"
                }
                AppSwitch {
                    id: lockSwitch
                    objectName: "transformLock"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 1
                    checked: view.vm?.Transform.TransformLockProportions ?? false
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_lock_proportion_control"
                    onToggled: if (view.vm) view.vm.Transform.TransformLockProportions = checked
                }
            }
            Gap { height: 32 }
            AppBox {
                width: content.width
                styleClass: ["PanelDivider"]
            }
            Gap { height: 32 }
            AppLabel {
                objectName: "transformRotateHeading"
                width: content.width
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("common_label_rotate_and_flip")
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_rotate_and_flip_title"
            }
            Gap { height: 16 }
            InputRow {
                glyph: "\ue925"
                iconTopic: "helpid_crafting_machine_canvas_edit_panel_transform_view_rotate_icon"
                AngleControl {
                    objectName: "transformRotation"
                    anchors.fill: parent
                    precision: 1
                    value: view.vm?.Transform.TransformRotation ?? 0
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_rotate_control"
                    // Only the user's steps and typed angles turn the selection.
                    onValueCommitted: {
                        if (!view.vm)
                            return;
                        view.vm.Transform.TransformRotation = value;
                        view.vm.Transform.OnTransformRotationChangedOnTimer();
                    }
                }
            }
            Gap { height: 24 }
            Row {
                spacing: 8
                FramedButton {
                    objectName: "transformRotate45"
                    glyph: "\ue91e"
                    command: view.vm?.Transform.Rotate45 ?? null
                    TooltipEffect.text: Tr.tr("common_tooltip_rotate_45_degrees")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_rotate_45_degree"
                }
                FramedButton {
                    objectName: "transformRotate90"
                    glyph: "\ue91f"
                    command: view.vm?.Transform.Rotate90 ?? null
                    TooltipEffect.text: Tr.tr("common_tooltip_rotate_90_degrees")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_rotate_90_degree"
                }
                FramedButton {
                    objectName: "transformFlipLeftRight"
                    glyph: "\ue91c"
                    command: view.vm?.Transform.FlipLeftRight ?? null
                    TooltipEffect.text: Tr.tr("common_tooltip_flip_left_right")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_flip_left_to_right"
                }
                FramedButton {
                    objectName: "transformFlipUpDown"
                    glyph: "\ue91d"
                    command: view.vm?.Transform.FlipUpDown ?? null
                    TooltipEffect.text: Tr.tr("common_tooltip_flip_up_down")
                    HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_transform_view_flip_top_to_bottom"
                }
            }
        }
    }
}
