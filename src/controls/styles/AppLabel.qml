import QtQuick
import Stitchwork.Shell

// A label with the application's text styles: the implicit style (PoppinsRegular
// 16 in PrimaryTextColor), then each class of styleClass in order, later ones
// winning; a class without a colour keeps the one before. Values the label sets
// itself win over all; the colour follows theme switches.
Text {
    id: label

    property var styleClass: []

    readonly property var resolvedStyle: Theme.textStyle(styleClass)

    font.family: resolvedStyle.fontFamily
    font.weight: resolvedStyle.fontWeight
    font.pixelSize: resolvedStyle.fontSize
    color: Theme.color(resolvedStyle.textColor, Theme.revision)
}
