import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The check and radio rows: a 32-high row with the glyph in a column of 32,
// 8 apart from the caption; a tap anywhere on the row runs the item's command.
PressFeedback {
    id: root

    readonly property ToggleButtonItem control: (parent as TemplateHost)?.templatedParent ?? null
    readonly property bool selected: control ? control.selected : false

    property real glyphWidth: 32
    property string plainGlyph
    property string selectedGlyph
    property color selectedGlyphColor: Theme.PrimaryTextColor
    property alias captionStyleClass: caption.styleClass
    property color selectedCaptionColor: caption.plainColor

    implicitHeight: 32
    implicitWidth: caption.x + caption.implicitWidth
    command: control ? control.command : null
    commandParameter: control ? control.commandParameter : null

    Text {
        objectName: "glyph"
        width: root.glyphWidth
        height: 32
        verticalAlignment: Text.AlignVCenter
        text: root.selected ? root.selectedGlyph : root.plainGlyph
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 32
        color: root.selected ? root.selectedGlyphColor : Theme.PrimaryTextColor
    }

    AppLabel {
        id: caption
        objectName: "caption"

        readonly property color plainColor: Theme.color(resolvedStyle.textColor, Theme.revision)

        x: 32 + 8
        width: Math.max(0, root.width - x)
        height: 32
        verticalAlignment: Text.AlignVCenter
        text: root.control ? root.control.text : ""
        color: root.selected ? root.selectedCaptionColor : plainColor
    }
}
