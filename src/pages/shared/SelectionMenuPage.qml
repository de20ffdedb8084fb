import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The selection menu: a white strip of three icon buttons at the top left of
// an undimmed popup. The buttons do nothing yet. A tap beside the strip
// closes every open popup, this one with them.
PopupPage {
    id: popup

    color: "transparent"
    closeWhenBackgroundIsClicked: true
    content: strip
    onBackgroundClicked: ControlServices.closeAllPopups()

    // The strip is white in both themes: its glyphs stay black on it.
    readonly property color glyphColor: "black"

    Rectangle {
        id: strip
        objectName: "selectionMenuStrip"
        x: 10
        y: 10
        width: buttons.width
        height: buttons.height
        color: "white"

        Row {
            id: buttons
            padding: 10
            spacing: 20
            Repeater {
                model: ["\uf245", "\uf0ea", "\uf080"]
                delegate: PressFeedback {
                    id: button
                    required property string modelData
                    required property int index
                    objectName: "selectionMenuButton" + index
                    width: 44
                    height: 44
                    normalColor: "transparent"
                    Text {
                        objectName: "glyph"
                        anchors.centerIn: parent
                        text: button.modelData
                        font.family: Theme.fontFamily(Theme.FontAwesome)
                        font.pixelSize: 30
                        color: popup.glyphColor
                    }
                }
            }
        }
    }
}
