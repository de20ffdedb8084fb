import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A content page: no navigation bar, the page background; pages derived from
// it take the same style.
Page {
    id: page

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["ContentPage"], styleClass, styleKey, Theme.revision)

    property color backgroundColor: resolvedStyle.backgroundColor
    readonly property bool hasNavigationBar: resolvedStyle.hasNavigationBar !== 0

    background: Rectangle { color: page.backgroundColor }
}
