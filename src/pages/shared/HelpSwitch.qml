import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The "?" at a page's top right that switches its help mode, in the view
// model's help colours; in help mode its own tap still switches it back.
Rectangle {
    id: toggle

    property color iconColor: Theme.PrimaryTextColor
    property alias glyphName: glyph.objectName
    signal toggled()

    width: 44
    height: 44
    radius: 12

    Text {
        id: glyph
        anchors.fill: parent
        text: "\ue94b"
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: toggle.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        HelpView.topic: "not_a_helpid_toggle_help_mode"
        TapHandler { onTapped: toggle.toggled() }
    }
}
