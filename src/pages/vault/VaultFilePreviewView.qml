import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The selected vault file's preview, 272 wide: the close glyph at the top
// right, OPEN IN CANVAS, then a scrolling column with the title, the picture,
// "Design Info" and the details. Height, width, operations and layers show
// only for a crafting file. Everything comes from the page's view model.
Item {
    id: preview
    required property CraftingMachineVaultPageViewModel vm
    readonly property var file: vm ? vm.SelectedFile : null

    objectName: "vaultFilePreview"
    width: 272

    // A caption at the left and its value at the right, in one cell.
    component DetailLine: Item {
        id: line
        property string caption
        property string value
        default property alias valueItems: valueHolder.data

        width: parent ? parent.width : 0
        height: Math.max(captionLabel.implicitHeight, valueLabel.implicitHeight, valueHolder.childrenRect.height)

        AppLabel {
            id: captionLabel
            anchors.left: line.left
            styleClass: ["ListLabelHeading"]
            font.family: Theme.fontFamily("PoppinsLatinSemiBold")
            color: Theme.PrimaryTextColor
            text: line.caption
        }
        AppLabel {
            id: valueLabel
            objectName: line.objectName + "Value"
            anchors.right: line.right
            horizontalAlignment: Text.AlignHCenter
            styleClass: ["ListLabelDesc"]
            font.family: Theme.fontFamily("PoppinsLatinRegular")
            color: Theme.PrimaryTextColor
            text: line.value
        }
        Row {
            id: valueHolder
            anchors.right: line.right
        }
    }

    // Row 0: the close glyph.
    AppLabel {
        id: close
        objectName: "closePreview"
        anchors.right: preview.right
        anchors.rightMargin: 8
        y: 8
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: Theme.PrimaryTextColor
        text: "\ue984"
        MouseArea {
            anchors.fill: parent
            onClicked: preview.vm.ClosePreviewCommand()
        }
    }
    // Row 1: the open button.
    AppButton {
        id: open
        objectName: "openInCanvas"
        x: 16
        y: close.y + close.height + 24
        width: preview.width - 32
        height: 44
        styleClass: ["OKButton"]
        text: Tr.tr("crafting_project_button_open_in_canvas")
        onClicked: preview.vm.OpenInCanvasCommand()
    }
    // Row 2: the title, the picture and the details.
    Flickable {
        objectName: "previewScroll"
        y: open.y + open.height + 24
        width: preview.width
        height: Math.max(0, preview.height - y)
        clip: true
        contentHeight: details.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: details
            width: preview.width

            AppLabel {
                objectName: "previewTitle"
                x: 16
                width: preview.width - 32
                bottomPadding: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                styleClass: ["FramesSubHeading"]
                color: Theme.PrimaryTextColor
                text: preview.file?.Title ?? ""
            }
            FrameWithBorderWidth {
                objectName: "previewPicture"
                x: 16
                width: preview.width - 32
                height: 256
                padding: 8
                cornerRadius: 12
                borderWidth: 2
                borderColor: Theme.CellBorder
                Image {
                    objectName: "previewImage"
                    anchors.centerIn: parent
                    width: 240
                    height: 240
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    cache: false
                    source: preview.file?.ImageSourceOrURI ?? ""
                }
            }
            AppLabel {
                x: 24
                topPadding: 32
                styleClass: ["LabelPanelSubHeadingT"]
                color: Theme.PrimaryTextColor
                text: Tr.tr("crafting_file_preview_label_design_info")
            }
            Column {
                x: 24
                width: preview.width - 48
                topPadding: 24
                bottomPadding: 8
                spacing: 16

                DetailLine {
                    objectName: "rowFileType"
                    caption: Tr.tr("crafting_file_preview_label_file_type")
                    value: preview.file?.Type ?? ""
                }
                DetailLine {
                    objectName: "rowFileSize"
                    caption: Tr.tr("crafting_file_preview_label_file_size")
                    value: preview.file?.FileSize ?? ""
                }
                DetailLine {
                    objectName: "rowHeight"
                    caption: Tr.tr("common_label_height")
                    value: preview.file?.HeightMm ?? ""
                    visible: preview.file?.IsCraftingFile ?? true
                }
                DetailLine {
                    objectName: "rowWidth"
                    caption: Tr.tr("common_label_width")
                    value: preview.file?.WidthMm ?? ""
                    visible: preview.file?.IsCraftingFile ?? true
                }
                DetailLine {
                    objectName: "rowOperations"
                    caption: Tr.tr("crafting_file_preview_label_operations")
                    visible: preview.file?.IsCraftingFile ?? true
                    Repeater {
                        objectName: "techniques"
                        model: preview.file?.Techniques ?? []
                        AppLabel {
                            required property var modelData
                            font.family: Theme.fontFamily(Theme.FontIcons)
                            font.pixelSize: 16
                            color: Theme.PrimaryTextColor
                            text: modelData.Icon
                        }
                    }
                }
                DetailLine {
                    objectName: "rowLayers"
                    caption: Tr.tr("crafting_file_preview_label_layers")
                    value: preview.file?.LayersNumber ?? ""
                    visible: preview.file?.IsCraftingFile ?? true
                }
                DetailLine {
                    objectName: "rowModified"
                    caption: Tr.tr("crafting_file_preview_label_modified")
                    value: preview.file?.ModifiedDate ?? ""
                }
            }
        }
    }
}
