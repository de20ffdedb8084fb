import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A 44-high button of the vault and library pages' left panels: a bordered rounded
// frame in the panel button colours, a glyph in its first 44 units and, when
// given, a text beside it.
FrameWithBorderWidth {
    id: button
    property string glyph
    property int glyphSize: 44
    property string text
    signal tapped()

    height: 44
    padding: 2
    cornerRadius: 12
    borderWidth: 2
    backgroundColor: Theme.PanelButtonBackground
    borderColor: Theme.PanelButtonBorder

    Item {
        anchors.fill: parent
        AppLabel {
            objectName: button.objectName + "Glyph"
            width: 40
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: button.glyphSize
            color: Theme.PrimaryTextColor
            text: button.glyph
        }
        AppLabel {
            objectName: button.objectName + "Text"
            x: 44 + 16
            width: parent.width - x
            height: parent.height
            visible: button.text.length > 0
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            styleClass: ["LabelBody2"]
            color: Theme.PrimaryTextColor
            text: button.text
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
