import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A step that shows a heading, one line of advice and a drawing (400 x 400
// from an 800 x 800 picture of the application's).
Item {
    id: view
    property string heading
    property string body
    property string bodyTopic
    property string picture

    Column {
        anchors.centerIn: parent
        width: 400
        spacing: 24

        NewConnectionHeading {
            objectName: view.objectName + "Heading"
            text: view.heading
        }
        NewConnectionHeading {
            objectName: view.objectName + "Body"
            styleClass: ["LabelBody2"]
            text: view.body
            HelpView.topic: view.bodyTopic
        }
        Image {
            objectName: view.picture
            anchors.horizontalCenter: parent.horizontalCenter
            // Shrinks with a small window rather than pushing the text out.
            width: Math.min(400, Math.max(0, view.height - y))
            height: width
            sourceSize: Qt.size(800, 800)
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: "qrc:/images/Stitchwork.Assets.Images." + view.picture + ".png"
        }
    }
}
