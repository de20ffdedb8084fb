import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The selected design beside the library grid: the close glyph, OPEN IN
// CANVAS, then in a scrolling 272-wide column the title, the picture and
// the details (file name, height, width, operations, layers).
Item {
    id: preview
    required property CraftingMachineLibraryPageViewModel vm
    readonly property var file: vm?.SelectedFile ?? null

    objectName: "libraryFilePreview"
    width: 272

    Column {
        id: top
        width: preview.width
        topPadding: 8

        AppLabel {
            objectName: "closePreview"
            anchors.right: parent.right
            anchors.rightMargin: 8
            width: 44
            height: 44
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            text: "\ue984"
            MouseArea {
                anchors.fill: parent
                onClicked: preview.vm?.ClosePreviewCommand()
            }
        }
        Item { width: 1; height: 24 }
        AppButton {
            objectName: "openInCanvas"
            x: 16
            width: preview.width - 32
            styleClass: ["OKButton"]
            text: Tr.tr("crafting_project_button_open_in_canvas")
            onClicked: preview.vm?.OpenInCanvasCommand()
        }
        Item { width: 1; height: 24 }
    }

    Flickable {
        objectName: "previewScroll"
        anchors.top: top.bottom
        anchors.bottom: preview.bottom
        width: preview.width
        clip: true
        contentHeight: details.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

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
                padding: 8
                cornerRadius: 12
                borderWidth: 2
                borderColor: Theme.CellBorder
                // The frame sizes to this cell, whatever the picture's own size.
                Item {
                    implicitWidth: 240
                    implicitHeight: 240
                    Image {
                        objectName: "previewImage"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        // Each picture is shown once at a time: nothing to gain from the pixmap cache.
                        cache: false
                        source: preview.file?.ImageSourceOrURI ?? ""
                    }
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
                objectName: "detailLines"
                x: 24
                width: preview.width - 48
                spacing: 16
                topPadding: 24
                bottomPadding: 8

                RecentFilePreviewView.DetailRow {
                    objectName: "rowFileName"
                    caption: Tr.tr("crafting_file_preview_label_file_name")
                    value: preview.file?.Sku ?? ""
                }
                RecentFilePreviewView.DetailRow {
                    objectName: "rowHeight"
                    caption: Tr.tr("common_label_height")
                    value: preview.file?.HeightMm ?? ""
                }
                RecentFilePreviewView.DetailRow {
                    objectName: "rowWidth"
                    caption: Tr.tr("common_label_width")
                    value: preview.file?.WidthMm ?? ""
                }
                RecentFilePreviewView.DetailRow {
                    objectName: "rowOperations"
                    caption: Tr.tr("crafting_file_preview_label_operations")
                    Row {
                        objectName: "techniques"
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
                RecentFilePreviewView.DetailRow {
                    objectName: "rowLayers"
                    caption: Tr.tr("crafting_file_preview_label_layers")
                    value: preview.file?.LayersNumber ?? ""
                }
            }
        }
    }
}
