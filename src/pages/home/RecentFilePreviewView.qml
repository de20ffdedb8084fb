import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The selected card's preview beside the recent files: a close glyph, the
// open button (off while a vault file opens), the online-only rename,
// download and delete buttons, then the title, the picture and the file's
// details. Rows that only a design has (height, width, techniques, layers)
// show only for one.
Item {
    id: preview
    required property RecentFilesViewModel vm
    readonly property var file: vm.SelectedFile

    objectName: "recentFilePreview"
    width: 264

    // A 44 x 44 glyph button with a hover tooltip.
    component ActionButton: Rectangle {
        id: action
        property string glyph
        property string tooltip
        signal tapped()

        width: 44
        height: 44
        radius: 12
        color: Theme.EmbroideryMenuButtonColor
        TooltipEffect.text: action.tooltip

        AppLabel {
            anchors.centerIn: action
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            text: action.glyph
        }
        MouseArea {
            anchors.fill: action
            onClicked: action.tapped()
        }
    }

    // A caption at the left, its value at the right.
    component DetailRow: Item {
        id: row
        property string caption
        property string value
        default property alias valueItems: valueHolder.data

        width: parent ? parent.width : 0
        height: Math.max(captionLabel.implicitHeight, valueLabel.implicitHeight, valueHolder.childrenRect.height)

        AppLabel {
            id: captionLabel
            anchors.left: row.left
            styleClass: ["ListLabelHeading"]
            font.family: Theme.fontFamily("PoppinsLatinSemiBold")
            color: Theme.PrimaryTextColor
            text: row.caption
        }
        AppLabel {
            id: valueLabel
            objectName: row.objectName + "Value"
            anchors.right: row.right
            styleClass: ["ListLabelDesc"]
            font.family: Theme.fontFamily("PoppinsLatinRegular")
            color: Theme.PrimaryTextColor
            text: row.value
        }
        Item {
            id: valueHolder
            anchors.right: row.right
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Column {
        id: top
        width: preview.width

        AppLabel {
            objectName: "closePreview"
            anchors.right: parent.right
            anchors.rightMargin: 8
            topPadding: 8
            width: 44
            height: 52
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            text: "\ue984"
            MouseArea {
                anchors.fill: parent
                onClicked: preview.vm.ClosePreviewCommand()
            }
        }
        Item { width: 1; height: 24 }
        AppButton {
            objectName: "openInCanvas"
            x: 16
            width: preview.width - 32
            height: 44
            font.family: Theme.fontFamily("PoppinsSemiBold")
            backgroundColor: Theme.PanelButtonPressedBackground
            textColor: Theme.EmbroideryHighlightTextColor
            text: Tr.tr("crafting_project_button_open_in_canvas")
            enabled: !preview.vm.IsFileOpening
            onClicked: preview.vm.OpenInCanvasCommand()
        }
        Item { width: 1; height: 16; visible: actions.visible }
        Row {
            id: actions
            objectName: "previewActions"
            x: 16
            spacing: 8
            visible: preview.vm.IsOnline
            ActionButton {
                objectName: "renameButton"
                glyph: "\uea3f"
                tooltip: Tr.tr("crafting_machine_button_rename")
                onTapped: preview.vm.RenameCommand()
            }
            ActionButton {
                objectName: "downloadButton"
                glyph: "\uea4c"
                tooltip: Tr.tr("crafting_download_question_title")
                onTapped: preview.vm.DownloadCommand()
            }
            ActionButton {
                objectName: "deleteButton"
                glyph: "\ue95e"
                tooltip: Tr.tr("common_label_delete")
                onTapped: preview.vm.DeleteCommand()
            }
        }
    }

    Flickable {
        objectName: "previewScroll"
        anchors.top: top.bottom
        anchors.topMargin: 24
        anchors.bottom: preview.bottom
        width: preview.width
        clip: true
        contentHeight: details.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: details
            width: preview.width
            spacing: 8

            AppLabel {
                objectName: "previewTitle"
                x: 16
                width: preview.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily("PoppinsSemiBold")
                font.pixelSize: 18
                color: Theme.PrimaryTextColor
                text: preview.file?.Title ?? ""
            }
            Item { width: 1; height: 8 }
            FrameWithBorderWidth {
                objectName: "previewPicture"
                x: 16
                width: preview.width - 32
                height: width
                padding: 8
                cornerRadius: 12
                borderWidth: 2
                borderColor: Theme.CellBorder
                Image {
                    objectName: "previewImage"
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    // Each picture is published once: nothing to gain from the pixmap cache.
                    cache: false
                    source: preview.file?.ImageSourceOrURI ?? ""
                }
            }
            AppLabel {
                x: 16
                topPadding: 16
                styleClass: ["LabelPanelSubHeadingT"]
                text: Tr.tr("crafting_project_selected_design_label_info")
            }
            Column {
                x: 16
                width: preview.width - 32
                spacing: 16
                topPadding: 8
                bottomPadding: 8

                DetailRow {
                    objectName: "rowFileType"
                    caption: Tr.tr("crafting_file_preview_label_file_type")
                    value: preview.file?.Type ?? ""
                }
                DetailRow {
                    objectName: "rowFileSize"
                    caption: Tr.tr("crafting_file_preview_label_file_size")
                    value: preview.file?.FileSize ?? ""
                }
                DetailRow {
                    objectName: "rowHeight"
                    caption: Tr.tr("common_label_height")
                    value: preview.file?.HeightMm ?? ""
                    visible: preview.file?.IsCraftingFile ?? false
                }
                DetailRow {
                    objectName: "rowWidth"
                    caption: Tr.tr("common_label_width")
                    value: preview.file?.WidthMm ?? ""
                    visible: preview.file?.IsCraftingFile ?? false
                }
                DetailRow {
                    objectName: "rowOperations"
                    caption: Tr.tr("crafting_file_preview_label_operations")
                    visible: preview.file?.IsCraftingFile ?? false
                    Row {
                        objectName: "techniques"
                        spacing: 6
                        Repeater {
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
                }
                DetailRow {
                    objectName: "rowLayers"
                    caption: Tr.tr("crafting_file_preview_label_layers")
                    value: preview.file?.LayersNumber ?? ""
                    visible: preview.file?.IsCraftingFile ?? false
                }
                DetailRow {
                    objectName: "rowModified"
                    caption: Tr.tr("crafting_file_preview_label_modified")
                    value: preview.file?.ModifiedDate ?? ""
                }
            }
        }
    }
}
