import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The web pages' header: a square frame 48 high with the title centred and a
// round back button (a glyph of `glyphFamily`) at its left. The glyph takes
// its colour once, when the page is built.
AppFrame {
    id: header
    property string title
    property string glyph
    property string glyphFamily
    property color glyphColor

    height: 48
    cornerRadius: 0
    leftPadding: 8
    rightPadding: 8
    topPadding: 0
    bottomPadding: 0

    Item {
        anchors.fill: parent

        AppLabel {
            objectName: "headerTitle"
            anchors.fill: parent
            styleClass: ["LabelHeading2"]
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: header.title
        }
        AppImageButton {
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 48
            implicitHeight: 48
            cornerRadius: 24
            glyph: header.glyph
            glyphFamily: header.glyphFamily
            glyphSize: 24
            onClicked: ControlServices.goBack()
            Component.onCompleted: glyphColor = header.glyphColor
        }
    }
}
