import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A button showing a picture (source) or an icon-font glyph, with the image
// button styles: the implicit style, the classes of styleClass in order, then
// styleKey. Disabled, it fades to the style's opacity. A negative margin of a
// keyed style ("MinusButton", "PlusButton") lets the background reach past that
// edge, as the margin would in a layout cell.
Button {
    id: control

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["ImageButton"], styleClass, styleKey, Theme.revision)

    property url source
    property string glyph: ""
    property string glyphFamily: Theme.FontIcons
    property real glyphSize: 24
    property color glyphColor: Theme.PrimaryTextColor
    property color backgroundColor: resolvedStyle.backgroundColor
    property real cornerRadius: resolvedStyle.cornerRadius
    readonly property var margins: resolvedStyle.margins ?? [0, 0, 0, 0]

    implicitWidth: resolvedStyle.width
    implicitHeight: resolvedStyle.height
    leftPadding: resolvedStyle.leftPadding
    rightPadding: resolvedStyle.rightPadding
    topPadding: resolvedStyle.topPadding
    bottomPadding: resolvedStyle.bottomPadding
    opacity: enabled ? 1 : resolvedStyle.disabledOpacity

    contentItem: Item {
        Image {
            anchors.fill: parent
            visible: control.glyph === ""
            source: control.source
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(width, height)
        }
        Text {
            anchors.centerIn: parent
            visible: control.glyph !== ""
            text: control.glyph
            color: control.glyphColor
            font.family: Theme.fontFamily(control.glyphFamily)
            font.pixelSize: control.glyphSize
        }
    }

    background: Rectangle {
        x: Math.min(0, control.margins[0])
        y: Math.min(0, control.margins[1])
        width: control.width - Math.min(0, control.margins[0]) - Math.min(0, control.margins[2])
        height: control.height - Math.min(0, control.margins[1]) - Math.min(0, control.margins[3])
        radius: control.cornerRadius
        color: control.down ? Qt.darker(control.backgroundColor, 1.15) : control.backgroundColor
    }
}
