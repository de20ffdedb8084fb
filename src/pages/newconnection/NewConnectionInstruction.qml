import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// An instruction step: lines of advice close together, then a picture of
// the application's (none: the area stays empty). The picture shrinks with a
// small window rather than pushing the text out.
Item {
    id: view
    // [{ name, text, topic }], top to bottom.
    property var lines: []
    property string pictureName
    property string picture
    property int pictureWidth: 400
    property int pictureHeight: 400

    Column {
        id: column
        anchors.centerIn: parent
        width: 400
        spacing: 24

        Column {
            id: texts
            width: parent.width
            spacing: 6
            Repeater {
                model: view.lines
                NewConnectionHeading {
                    required property var modelData
                    objectName: modelData.name
                    styleClass: ["LabelBody2"]
                    text: modelData.text
                    HelpView.topic: modelData.topic
                }
            }
        }
        Image {
            readonly property real fit: Math.max(0, Math.min(1, (view.height - texts.height - column.spacing) / view.pictureHeight))
            objectName: view.pictureName
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.pictureWidth * fit
            height: view.pictureHeight * fit
            sourceSize: Qt.size(view.pictureWidth * 2, view.pictureHeight * 2)
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: view.picture ? "qrc:/images/Stitchwork.Assets.Images." + view.picture + ".png" : ""
        }
    }
}
