import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A multi-line text editor; the class "Editor" gives it the editor font,
// transparent background and theme text and placeholder colours.
TextArea {
    id: control

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["Editor"], styleClass, styleKey, Theme.revision)

    property color backgroundColor: resolvedStyle.backgroundColor ?? "transparent"

    font.family: resolvedStyle.fontFamily ?? Theme.fontFamily("PoppinsRegular")
    font.weight: resolvedStyle.fontWeight ?? Font.Normal
    font.pixelSize: resolvedStyle.fontSize ?? 14
    color: resolvedStyle.textColor ?? palette.text
    placeholderTextColor: resolvedStyle.placeholderColor ?? palette.placeholderText
    wrapMode: TextEdit.Wrap
    cursorDelegate: SettlingCaret {}

    background: Rectangle {
        color: control.backgroundColor
        radius: 2
        border.width: 1
        border.color: control.activeFocus ? Theme.AccentColor : Theme.DividerColor
    }
}
