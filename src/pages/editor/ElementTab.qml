import QtQuick.Layouts
import Stitchwork.Controls

// One tab of an element's edit panel: its glyph (the text) on the tab tile.
TemplatedRadioButton {
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.preferredWidth: 1
    controlTemplate: Templates.tabButtonTemplate
    styleClass: ["TabButtonStyle"]
}
