import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls
import Stitchwork.Editor

// The background-removal step: the colour to remove (chosen in the colour
// dialog, or picked on the preview while the eyedropper is on), inner areas,
// tolerance and small areas, then Cancel and OK. Every user change goes to
// the view model, which filters the picture again.
Item {
    id: view

    property InsertImagePageViewModel vm: null
    readonly property bool picking: vm?.ColorPickerSelected ?? false

    component Heading: AppLabel {
        styleClass: ["LabelPanelSubHeading"]
    }
    component Setting: AppSlider {
        x: -8
        width: parent.width + 16
        stepSize: 1
    }

    Column {
        width: parent.width
        spacing: 32

        Heading {
            objectName: "colorLabel"
            text: Tr.tr("emb_view_panel_view_label_color")
            HelpView.topic: "helpid_insert_image_wizard_remove_background_page_label_color"
        }
        // Pulled 16 up towards its heading.
        Item {
            width: parent.width
            height: 44 - 16
            Row {
                anchors { right: parent.right; bottom: parent.bottom }
                spacing: 16
                ColorPicker {
                    objectName: "pickedColor"
                    width: 32
                    height: 44
                    cornerRadius: 12
                    borderColor: Theme.PanelButtonBorder
                    color: view.vm?.PickedColor ?? "transparent"
                    onColorPicked: (picked) => { if (view.vm) view.vm.PickedColor = picked }
                    HelpView.topic: "helpid_insert_image_wizard_remove_background_page_color_picker_panel"
                }
                Rectangle {
                    objectName: "colorPickerToggle"
                    width: 44
                    height: 44
                    radius: 12
                    color: view.picking ? Theme.EmbroideryHighlightColor : Theme.EmbroideryMenuButtonColor
                    HelpView.topic: "helpid_insert_image_wizard_remove_background_page_color_picker_frame"
                    Text {
                        objectName: "colorPickerGlyph"
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: "\ue9e7"
                        font.family: Theme.fontFamily(Theme.FontIcons)
                        font.pixelSize: 44
                        color: view.picking ? Theme.EmbroideryHighlightTextColor : Theme.PrimaryTextColor
                        HelpView.topic: "helpid_insert_image_wizard_remove_background_page_color_picker_image"
                    }
                    TapHandler { onTapped: view.vm?.ColorPickerCommand() }
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(innerLabel.height, innerSwitch.height)
            AppLabel {
                id: innerLabel
                anchors.verticalCenter: parent.verticalCenter
                styleClass: ["LabelBody2"]
                text: Tr.tr("crafting_image_wizard_remove_inner_areas")
                HelpView.topic: "helpid_insert_image_wizard_remove_background_page_label_inner_area"
            }
            AppSwitch {
                id: innerSwitch
                objectName: "removeInnerAreas"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                checkable: false
                checked: view.vm?.RemoveInnerAreaToggle ?? false
                onClicked: if (view.vm) view.vm.RemoveInnerAreaToggle = !view.vm.RemoveInnerAreaToggle
                HelpView.topic: "helpid_insert_image_wizard_remove_background_page_switch_inner_area"
            }
        }

        Heading {
            objectName: "toleranceLabel"
            text: Tr.tr("crafting_image_wizard_tolerance")
            HelpView.topic: "helpid_insert_image_wizard_remove_background_page_label_tolerance"
        }
        Setting {
            objectName: "tolerance"
            from: 0
            to: 400
            value: view.vm?.ToleranceValue ?? 0
            onMoved: if (view.vm) view.vm.ToleranceValue = value
            HelpView.topic: "helpid_insert_image_wizard_remove_background_page_slider_tolerance"
        }

        Heading {
            objectName: "smallAreasLabel"
            text: Tr.tr("crafting_image_wizard_filter_small_areas")
            HelpView.topic: "helpid_insert_image_wizard_remove_background_page_label_filter_small_areas"
        }
        Setting {
            objectName: "smallAreas"
            from: 0
            to: 100
            value: view.vm?.PixelGroupValue ?? 0
            onMoved: if (view.vm) view.vm.PixelGroupValue = value
            HelpView.topic: "helpid_insert_image_wizard_remove_background_page_slider_filter_small_areas"
        }
    }

    InsertImageButtonRow {
        cancelName: "removeCancel"
        okName: "removeOk"
        okEnabled: view.vm?.OkButtonIsEnabled ?? false
        cancelTopic: "helpid_insert_image_wizard_remove_background_page_cancel"
        okTopic: "helpid_insert_image_wizard_remove_background_page_apply"
        onCancelled: view.vm?.CancelInsertImage()
        onConfirmed: view.vm?.ApplyInsertImage()
    }
}
