import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A panel's action tile: a glyph in its 44-wide column and the caption beside
// it, on the panel button's colours and "DividerColor" while pressed; a tap
// runs the command.
PressFeedback {
    id: frame
    property string glyph
    property alias caption: captionLabel.text
    property alias label: captionLabel

    height: 44
    radius: 12
    border.width: 1
    border.color: Theme.PanelButtonBorder
    normalColor: Theme.PanelButtonBackground
    pressedColor: Theme.DividerColor

    Text {
        width: 44
        height: frame.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: Theme.PrimaryTextColor
        text: frame.glyph
    }
    AppLabel {
        id: captionLabel
        x: 44
        width: frame.width - 44
        height: frame.height
        styleClass: ["LabelBody2"]
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
