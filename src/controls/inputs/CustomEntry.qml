import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// A one-line entry with a border of its own: borderColor, borderWidth on all
// sides, cornerRadius while isCurvedCornersEnabled (square otherwise), a
// transparent field over backgroundColor, text inset 12 left and right
// whatever padding says. It takes no entry style; its text and placeholder
// follow the theme, and a text class in styleClass ("LabelBody2T") gives its
// font and colour. Border changes after it is shown take effect.
TextField {
    id: control

    property color borderColor: "#00FFFFFF"
    property int borderWidth: 0
    property real cornerRadius: 0
    property bool isCurvedCornersEnabled: true
    property color backgroundColor: "transparent"
    property var styleClass: []
    readonly property var textStyle: styleClass.length > 0 ? Theme.textStyle(styleClass) : undefined

    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    color: textStyle ? Theme.color(textStyle.textColor, Theme.revision) : Theme.PrimaryTextColor
    placeholderTextColor: Theme.PlaceholderColor
    selectionColor: Theme.AccentColorLight
    selectedTextColor: Theme.PrimaryTextColor
    cursorDelegate: SettlingCaret {}
    font.family: textStyle ? textStyle.fontFamily : Qt.application.font.family
    font.weight: textStyle ? textStyle.fontWeight : Font.Normal
    font.pixelSize: textStyle ? textStyle.fontSize : 15

    background: Rectangle {
        objectName: "entryBorder"
        color: control.backgroundColor
        border.color: control.borderColor
        border.width: control.borderWidth
        radius: control.isCurvedCornersEnabled ? control.cornerRadius : 0
    }
}
