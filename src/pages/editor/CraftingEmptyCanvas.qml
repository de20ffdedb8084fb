import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages
import Stitchwork.Editor

// The new-canvas popup: a 340-wide card with a preset size or a typed width
// and height, then Cancel or OK. A typed size selects the preset it matches
// (or the custom entry); a picked preset brings its size into the inputs. On
// a short window the card scrolls.
PopupPage {
    id: popup
    required property CraftingEmptyCanvasViewModel vm
    readonly property CraftingEmptyCanvasViewModel _viewModel: popup.vm

    content: card

    // A dimension: its glyph, then its input in millimetres shown in the user's unit.
    component SizeLine: Row {
        id: line
        property string glyph
        property string topic
        property string inputName
        property real value
        signal committed(real value)

        width: parent.width
        height: 44
        spacing: 24
        Text {
            width: 36
            height: 44
            verticalAlignment: Text.AlignVCenter
            text: line.glyph
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 36
            color: Theme.PrimaryTextColor
            HelpView.topic: line.topic
        }
        MeasurementControl {
            objectName: line.inputName
            width: line.width - 36 - 24
            height: 44
            minimumValue: 10
            maximumValue: 4000
            precision: 0
            useUnitsConverters: true
            measurementUnits: popup.vm?.MeasurementUnits ?? 0
            value: line.value
            HelpView.topic: line.topic
            onValueCommitted: line.committed(value)
        }
    }

    AppFrame {
        id: card
        objectName: "emptyCanvasFrame"
        anchors.centerIn: parent
        width: 340
        height: Math.min(mainGrid.implicitHeight, popup.height - 48)
        padding: 0
        cornerRadius: 16

        Flickable {
            id: scroller
            objectName: "emptyCanvasScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: mainGrid.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Item {
                id: mainGrid
                objectName: "mainGrid"
                width: scroller.width
                height: implicitHeight
                // Padding 8 above, head, 32, sizes, 32, the 68 of the buttons.
                implicitHeight: 8 + header.height + 32 + sizes.height + 32 + 68

                PopupCardHeader {
                    id: header
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                    title: Tr.tr("crafting_custom_canvas_title")
                    titleTopic: "helpid_craft_custom_canvas_dialog_main"
                    helpColor: popup.vm?.HelpButtonBackgroundColor ?? "transparent"
                    helpIconColor: popup.vm?.HelpButtonIconColor ?? Theme.PrimaryTextColor
                    onHelpToggled: popup.vm?.ToggleHelpMode()
                }

                Column {
                    id: sizes
                    objectName: "sizeStack"
                    anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 32; leftMargin: 32; rightMargin: 32 }
                    spacing: 32

                    Column {
                        width: parent.width
                        spacing: 24
                        AppLabel {
                            objectName: "presetLabel"
                            styleClass: ["LabelPanelSubHeadingT"]
                            text: Tr.tr("crafting_custom_canvas_preset_label")
                            HelpView.topic: "helpid_craft_custom_canvas_dialog_preset"
                        }
                        PickerEx {
                            objectName: "emptyCanvasPreset"
                            width: 220
                            height: 44
                            fontSize: 14
                            itemsSource: popup.vm?.PresetCanvasSizes ?? null
                            selectedItem: popup.vm?.SelectedPresetCanvasSize ?? null
                            displayMember: "Text"
                            HelpView.topic: "helpid_craft_custom_canvas_dialog_preset"
                            onSelectionChosen: (item) => {
                                if (!popup.vm)
                                    return;
                                popup.vm.SelectedPresetCanvasSize = item;
                                popup.vm.SelectedCanvasSizeChanged();
                            }
                        }
                    }
                    Column {
                        width: parent.width
                        spacing: 24
                        SizeLine {
                            glyph: "\ue905"
                            topic: "helpid_craft_custom_canvas_dialog_width"
                            inputName: "emptyCanvasWidth"
                            value: popup.vm?.CanvasWidth ?? 0
                            onCommitted: (value) => {
                                if (!popup.vm)
                                    return;
                                popup.vm.CanvasWidth = value;
                                popup.vm.OnCanvasWidthChanged();
                            }
                        }
                        SizeLine {
                            glyph: "\ue904"
                            topic: "helpid_craft_custom_canvas_dialog_height"
                            inputName: "emptyCanvasHeight"
                            value: popup.vm?.CanvasHeight ?? 0
                            onCommitted: (value) => {
                                if (!popup.vm)
                                    return;
                                popup.vm.CanvasHeight = value;
                                popup.vm.OnCanvasHeightChanged();
                            }
                        }
                    }
                }

                PrepareProjectOkCancel {
                    objectName: "okCancelGrid"
                    anchors { right: parent.right; top: sizes.bottom; topMargin: 32; rightMargin: 32 }
                    cancelTopic: "helpid_craft_custom_canvas_dialog_main"
                    okTopic: "helpid_craft_custom_canvas_dialog_main"
                    onCancel: popup.vm?.CloseCommand()
                    onApply: popup.vm?.ApplyCommand()
                }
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
