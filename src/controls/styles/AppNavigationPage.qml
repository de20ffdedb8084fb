import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A page with a bar showing its title, in the navigation page style.
Page {
    id: page

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["NavigationPage"], styleClass, styleKey, Theme.revision)

    property color barBackgroundColor: resolvedStyle.barBackgroundColor
    property color barTextColor: resolvedStyle.barTextColor

    background: Rectangle { color: Theme.PageBackgroundColor }

    header: Rectangle {
        objectName: "navigationBar"
        implicitHeight: 48
        color: page.barBackgroundColor
        AppLabel {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            elide: Text.ElideRight
            styleClass: ["LabelPanelSubHeading"]
            color: page.barTextColor
            text: page.title
        }
    }
}
