import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// A one-line text entry with the entry styles: the implicit style, then
// styleKey ("EntryWithHint"). The attached border and padding the style sets
// are stored only; the field shows the platform text box's thin border.
TextField {
    id: control

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["Entry"], styleClass, styleKey, Theme.revision)

    property color backgroundColor: resolvedStyle.backgroundColor

    ElementBorder.borderColor: resolvedStyle.elementBorderColor
    ElementBorder.cornerRadius: resolvedStyle.elementCornerRadius
    ElementPadding.padding: resolvedStyle.elementPadding

    implicitHeight: resolvedStyle.height
    leftPadding: 8
    rightPadding: 8
    font.family: resolvedStyle.fontFamily
    font.weight: resolvedStyle.fontWeight
    font.pixelSize: resolvedStyle.fontSize
    color: resolvedStyle.textColor
    placeholderTextColor: resolvedStyle.placeholderColor
    selectionColor: Theme.AccentColorLight
    selectedTextColor: Theme.PrimaryTextColor
    cursorDelegate: SettlingCaret {}

    background: Rectangle {
        color: control.backgroundColor
        radius: 2
        border.width: 1
        border.color: control.activeFocus ? Theme.AccentColor : Theme.DividerColor
    }
}
