import QtQuick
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
            AppLabel {
                objectName: "imageTitle"
                anchors.verticalCenter: parent.verticalCenter
                styleClass: ["FramesSubHeading"]
                text: panel.vm.SelectedImagePathItemName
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
            width: column.width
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
            PanelCaption { text: Tr.tr("crafting_project_label_opacity") }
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
            width: column.width
            visible: panel.vm.IsRemoveBackgroundVisible
            text: Tr.tr("crafting_image_remove_background")
            onClicked: panel.vm.RemoveBackgroundCommand.execute()
        }
        PanelButton {
            objectName: "convertToCuttingPaths"
            width: column.width
            text: Tr.tr("crafting_convert_to_cutting_paths")
            onClicked: panel.vm.ConvertToCuttingPaths.execute()
        }
        PanelButton {
            objectName: "convertToPenPaths"
            width: column.width
            visible: panel.vm.IsImageSVGType
            text: Tr.tr("crafting_convert_to_pen_paths")
            onClicked: panel.vm.ConvertToPenPaths.execute()
        }
        PanelButton {
            objectName: "breakApart"
            width: column.width
            visible: panel.vm.IsBreakApartVisible
            text: Tr.tr("crafting_convert_to_prints")
            onClicked: panel.vm.BreakApartCommand.execute()
        }
    }
}
