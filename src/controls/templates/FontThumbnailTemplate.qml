import QtQuick
import QtQuick.Layouts
import Stitchwork.Shell
import Stitchwork.Controls

// "FontThumbnailTemplate": the preview picture over the short name, size range
// and properties (one line, cut with an ellipsis), on a card with corners of 6,
// 4 from its edges; selected, the card turns "EmbroideryHighlightColor" and its
// texts "EmbroideryMenuButtonActiveIconColor".
Item {
    id: root

    readonly property FontThumbnail control: (parent as TemplateHost)?.templatedParent ?? null
    readonly property bool selected: control ? control.selected : false
    readonly property color textColor: selected ? Theme.EmbroideryMenuButtonActiveIconColor : Theme.PrimaryTextColor

    implicitWidth: card.implicitWidth + 8
    implicitHeight: card.implicitHeight + 8

    Rectangle {
        id: card
        objectName: "card"
        anchors.fill: parent
        anchors.margins: 4
        implicitWidth: content.implicitWidth + 16
        implicitHeight: content.implicitHeight + 16
        radius: 6
        color: root.selected ? Theme.EmbroideryHighlightColor : Theme.BackgroundColor
        border.color: Theme.EmbroideryHighlightColor
        border.width: 1

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8

            Image {
                objectName: "preview"
                Layout.fillWidth: true
                Layout.fillHeight: true
                fillMode: Image.PreserveAspectFit
                source: root.control ? root.control.previewImage : ""
            }

            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                spacing: 0

                AppLabel {
                    objectName: "shortName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    styleClass: ["ListLabelHeading"]
                    font.family: Theme.fontFamily("PoppinsLatinSemiBold")
                    text: root.control ? root.control.shortName : ""
                    color: root.textColor
                }
                AppLabel {
                    objectName: "sizeRange"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    styleClass: ["ListLabelDesc"]
                    font.family: Theme.fontFamily("PoppinsLatinRegular")
                    text: root.control ? root.control.sizeRange : ""
                    color: root.textColor
                }
                AppLabel {
                    objectName: "properties"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    styleClass: ["ListLabelDesc"]
                    font.family: Theme.fontFamily("PoppinsLatinRegular")
                    font.pixelSize: 10
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    text: root.control ? root.control.properties : ""
                    color: root.textColor
                }
            }
        }
    }
}
