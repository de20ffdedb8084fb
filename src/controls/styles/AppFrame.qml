import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A bordered container with the frame styles: the implicit frame style, which
// reaches derived kinds, then the classes of styleClass ("EmbroideryPanel"
// reaches derived kinds too). Derived frames name their own kind first in
// styleKinds, so a kind with an implicit style of its own takes that one.
// The border shows when borderColor is set.
Frame {
    id: control

    property var styleKinds: ["Frame"]
    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(styleKinds, styleClass, styleKey, Theme.revision)

    property color backgroundColor: resolvedStyle.backgroundColor
    property color borderColor: resolvedStyle.borderColor ?? "transparent"
    property real cornerRadius: resolvedStyle.cornerRadius ?? 5

    padding: 20

    background: Rectangle {
        color: control.backgroundColor
        radius: control.cornerRadius
        border.color: control.borderColor
        border.width: control.borderColor.a > 0 ? 1 : 0
    }
}
