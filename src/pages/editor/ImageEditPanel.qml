import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The image panel of the editor's right side, bound to the editor's view
// model: the title with its tab icon, the name, print or guide, the guide's
// opacity, and the buttons that remove a bitmap's background or turn
// embedded drawings into cutting, pen or print paths.
Rectangle {
    id: panel
    required property var vm

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 32
    color: Theme.EmbroideryPanelColor

    component Caption: Label {
        color: Theme.PrimaryTextColor
        font.pixelSize: 14
    }
    // A list with a text arrow (the style's arrow image outlives the window in tests).
    component PanelPicker: CustomPicker {
        width: column.width
        textRole: "Text"
        displayText: currentIndex < 0 ? "—" : currentText
        indicator: Label {
            x: parent.width - width - 12
            anchors.verticalCenter: parent.verticalCenter
            text: "▾"
            color: Theme.PrimaryTextColor
        }
    }
    component PanelButton: Button {
        width: column.width
        height: 40
    }
    // The row of the list whose key is the given one; -1 when none is.
    function rowOf(list, item) {
        if (!item)
            return -1;
        for (let i = 0; i < list.length; ++i)
            if (list[i].Key === item.Key)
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
                objectName: "imageTabIcon"
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 28
                color: Theme.PrimaryTextColor
                text: panel.vm.ImageTabIcon
            }
            Label {
                objectName: "imageTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: panel.vm.SelectedImagePathItemName
                color: Theme.PrimaryTextColor
                font.pixelSize: 18
            }
        }

        CustomEntry {
            objectName: "imageName"
            visible: panel.vm.IsImageNameAvailable
            width: column.width
            height: 40
            borderColor: Theme.PanelButtonBorder
            borderWidth: 1
            cornerRadius: 8
            text: panel.vm.CraftingImageName
            onTextEdited: panel.vm.CraftingImageName = text
            onEditingFinished: {
                panel.vm.ImageNameCompleted.execute();
                panel.vm.OnCraftingImageNameChanged();
            }
        }

        PanelPicker {
            objectName: "imageUsage"
            model: panel.vm.ImagePathItemSource
            currentIndex: panel.vm.HasMixedImageTypes ? -1 : panel.rowOf(model, panel.vm.SelectedImagePathItem)
            onActivated: (index) => {
                panel.vm.SelectedImagePathItem = model[index];
                panel.vm.ImagePathTypeChanged.execute();
            }
        }

        Column {
            objectName: "imageGuideSection"
            visible: panel.vm.IsImageGuideVisible
            width: column.width
            spacing: 6
            Caption { text: Tr.tr("crafting_project_label_opacity") }
            CustomSlider {
                objectName: "imageOpacity"
                width: column.width
                from: 0.1
                to: 0.9
                value: panel.vm.ImageGuideOpacity
                onMoved: {
                    panel.vm.ImageGuideOpacity = value;
                    panel.vm.OnCraftingImageGuideOpacityDebounced();
                }
            }
        }

        PanelButton {
            objectName: "removeBackground"
            visible: panel.vm.IsRemoveBackgroundVisible
            text: Tr.tr("crafting_image_remove_background")
            onClicked: panel.vm.RemoveBackgroundCommand.execute()
        }
        PanelButton {
            objectName: "convertToCuttingPaths"
            text: Tr.tr("crafting_convert_to_cutting_paths")
            onClicked: panel.vm.ConvertToCuttingPaths.execute()
        }
        PanelButton {
            objectName: "convertToPenPaths"
            visible: panel.vm.IsImageSVGType
            text: Tr.tr("crafting_convert_to_pen_paths")
            onClicked: panel.vm.ConvertToPenPaths.execute()
        }
        PanelButton {
            objectName: "breakApart"
            visible: panel.vm.IsBreakApartVisible
            text: Tr.tr("crafting_convert_to_prints")
            onClicked: panel.vm.BreakApartCommand.execute()
        }
    }
}
