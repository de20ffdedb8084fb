import QtQuick
import Stitchwork.Shell

// A plain rectangle (dividers, masks) with the box styles: "PanelDivider" as
// a class, "MaskStyle" as a key.
Rectangle {
    id: box

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["BoxView"], styleClass, styleKey, Theme.revision)

    implicitWidth: 40
    implicitHeight: resolvedStyle.height ?? 40
    color: resolvedStyle.color ?? "transparent"
    opacity: resolvedStyle.opacity ?? 1
}
