import QtQuick
import Stitchwork.Shell

// The pages' selectable button: an icon tab, a check row or a radio row,
// drawn wholly by its controlTemplate (Templates.tabButtonItemTemplate,
// checkButtonTemplate, radioButtonTemplate, or a page's own). A tap runs
// command with commandParameter; the item never changes selected itself: the
// command's owner does, through the binding. Without a template it shows
// nothing and takes no taps.
Item {
    id: control

    property Command command: null
    property var commandParameter: null
    property string icon
    property string text
    property bool selected: false
    property Component controlTemplate: null

    implicitWidth: host.implicitWidth
    implicitHeight: host.implicitHeight

    TemplateHost {
        id: host
        anchors.fill: parent
        templatedParent: control
        sourceComponent: control.controlTemplate
    }
}
