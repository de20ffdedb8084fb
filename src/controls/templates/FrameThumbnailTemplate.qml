import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// "FrameThumbnailTemplate": the preview picture in a bordered frame with
// corners of 6, 4 inside it and 2 from the sides; selected, the frame turns
// "EmbroideryHighlightColor" around the picture.
Item {
    id: root

    readonly property FontThumbnail control: (parent as TemplateHost)?.templatedParent ?? null
    readonly property bool selected: control ? control.selected : false

    implicitWidth: frame.implicitWidth + 4
    implicitHeight: frame.implicitHeight

    Rectangle {
        id: frame
        objectName: "frame"
        anchors.fill: parent
        anchors.leftMargin: 2
        anchors.rightMargin: 2
        implicitWidth: preview.implicitWidth + 8
        implicitHeight: preview.implicitHeight + 8
        radius: 6
        color: root.selected ? Theme.EmbroideryHighlightColor : "transparent"
        border.color: Theme.PanelButtonBorder
        border.width: 1

        Image {
            id: preview
            objectName: "preview"
            anchors.fill: parent
            anchors.margins: 4
            fillMode: Image.PreserveAspectFit
            source: root.control ? root.control.previewImageSource : ""
        }
    }
}
