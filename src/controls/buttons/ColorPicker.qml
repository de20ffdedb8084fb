import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A colour swatch of the editor's panels and popups: the bound colour as its
// background ("DividerColor" while pressed); a tap opens the colour dialog and
// an answered colour is shown and reported by colorPicked(color), which the
// page writes to its view model and applies. While the dialog is open the
// editor in editorShortcuts (when set) keeps its shortcuts to itself.
// Pages give it its size, corner radius and border colour.
EditorColorSwatch {
    id: picker

    property real cornerRadius: 5
    property color borderColor: "transparent"

    PressFeedback {
        objectName: "swatch"
        anchors.fill: parent
        radius: picker.cornerRadius
        border.color: picker.borderColor
        border.width: picker.borderColor.a > 0 ? 1 : 0
        // An unset colour sets no background of its own.
        normalColor: picker.color.valid ? picker.color : "transparent"
        pressedColor: Theme.DividerColor
        onTapped: picker.OnTap()
    }
}
