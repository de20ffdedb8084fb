import QtQuick
import Stitchwork.Shell

// One row of a settings-style menu, drawn wholly by its controlTemplate
// (Templates.settingsListItem on the settings and about pages): a tap runs
// command with commandParameter; image is a "FontAwesome" glyph, empty for none.
Item {
    id: control

    property Command command: null
    property var commandParameter: null
    property string image
    property string text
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
