import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A text button with the button styles: the implicit style (fixed accent
// background and white text in both themes), then each class of styleClass in
// order, then styleKey; later settings win and values set on the button win
// over all. Colours of the classes follow theme switches.
Button {
    id: control

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["Button"], styleClass, styleKey, Theme.revision)

    property color backgroundColor: resolvedStyle.backgroundColor
    property color textColor: resolvedStyle.textColor
    property color borderColor: resolvedStyle.borderColor ?? "transparent"
    property real borderWidth: resolvedStyle.borderWidth ?? 0
    property real cornerRadius: resolvedStyle.cornerRadius

    implicitHeight: resolvedStyle.height
    leftPadding: resolvedStyle.leftPadding
    rightPadding: resolvedStyle.rightPadding
    topPadding: resolvedStyle.topPadding
    bottomPadding: resolvedStyle.bottomPadding
    font.family: resolvedStyle.fontFamily
    font.weight: resolvedStyle.fontWeight
    font.pixelSize: resolvedStyle.fontSize

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 64
        radius: control.cornerRadius
        color: control.down ? Qt.darker(control.backgroundColor, 1.15) : control.backgroundColor
        border.color: control.borderColor
        border.width: control.borderWidth
    }
}
