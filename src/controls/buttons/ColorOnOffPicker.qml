import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A colour swatch for a colour that can be off (a path's stroke or fill): the
// bound colour in a rounded frame, covered by a crossed circle while colorIsOff.
// Taps pass through the cover to the swatch, which opens the colour dialog
// once per tap; an answered colour is shown and reported by colorPicked(color).
// The answer never touches colorIsOff: the page decides through its binding.
// It leaves the editor's shortcuts alone. Its named parts carry objectNames.
ColorSwatch {
    id: picker

    property bool colorIsOff: false

    PressFeedback {
        id: colorDisplay
        objectName: "ColorDisplay"
        anchors.fill: parent
        radius: 12
        border.color: Theme.PanelButtonBorder
        border.width: 1
        normalColor: picker.color.valid ? picker.color : "transparent"
        pressedColor: Theme.DividerColor
        onTapped: picker.OnTap()
    }

    // Takes no input, so a tap on it reaches the swatch below.
    Rectangle {
        objectName: "UnknownColor"
        anchors.fill: parent
        visible: picker.colorIsOff
        radius: 12
        color: Theme.EmbroideryPanelColor
        border.color: Theme.PanelButtonBorder
        border.width: 1

        Text {
            anchors.centerIn: parent
            width: 44
            height: 44
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            text: "\ue984"
            color: Theme.PrimaryTextColor
        }
    }
}
