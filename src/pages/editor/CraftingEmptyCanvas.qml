import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The new-canvas popup: a preset size or a typed width and height, then
// Cancel or Apply.
PopupPage {
    id: popup
    required property CraftingEmptyCanvasViewModel vm

    // The row of the item in the list; -1 when it is in none.
    function rowOf(list, item) {
        for (let i = 0; i < list.length; ++i)
            if (list[i] === item)
                return i;
        return -1;
    }

    component Caption: AppLabel {
        width: 120
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 15
    }
    component SizeField: MeasurementControl {
        minimumValue: 10
        maximumValue: 4000
        precision: 0
    }

    Rectangle {
        objectName: "emptyCanvasFrame"
        anchors.centerIn: parent
        width: 400
        height: column.implicitHeight + 48
        radius: 12
        color: Theme.PanelBackground

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 20

            AppLabel {
                objectName: "emptyCanvasTitle"
                styleClass: ["FramesSubHeading"]
                text: Tr.tr("crafting_recent_create_new_canvas")
            }

            Row {
                spacing: 12
                Caption { text: Tr.tr("crafting_project_label_canvas_size") }
                PanelPicker {
                    objectName: "emptyCanvasPreset"
                    width: column.width - 132
                    model: popup.vm.PresetCanvasSizes
                    currentIndex: popup.rowOf(model, popup.vm.SelectedPresetCanvasSize)
                    onActivated: (index) => {
                        popup.vm.SelectedPresetCanvasSize = model[index];
                        popup.vm.SelectedCanvasSizeChanged();
                    }
                }
            }
            Row {
                spacing: 12
                Caption { text: Tr.tr("common_label_width") }
                SizeField {
                    objectName: "emptyCanvasWidth"
                    width: column.width - 132
                    measurementUnits: popup.vm.MeasurementUnits
                    value: popup.vm.CanvasWidth
                    onValueCommitted: {
                        popup.vm.CanvasWidth = value;
                        popup.vm.OnCanvasWidthChanged();
                    }
                }
            }
            Row {
                spacing: 12
                Caption { text: Tr.tr("common_label_height") }
                SizeField {
                    objectName: "emptyCanvasHeight"
                    width: column.width - 132
                    measurementUnits: popup.vm.MeasurementUnits
                    value: popup.vm.CanvasHeight
                    onValueCommitted: {
                        popup.vm.CanvasHeight = value;
                        popup.vm.OnCanvasHeightChanged();
                    }
                }
            }

            Row {
                anchors.right: parent.right
                spacing: 12
                AppButton {
                    objectName: "emptyCanvasClose"
                    styleClass: ["CancelButton"]
                    text: Tr.tr("cancel_button")
                    onClicked: popup.vm.CloseCommand()
                }
                AppButton {
                    objectName: "emptyCanvasApply"
                    text: Tr.tr("emb_multiply_panel_apply")
                    onClicked: popup.vm.ApplyCommand()
                }
            }
        }
    }
}
