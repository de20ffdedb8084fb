import QtQuick
import Stitchwork.Controls

// A radio button drawn as a tab by its controlTemplate
// (Templates.textTabButtonTemplate, frameRadioButtonTemplate or
// tabButtonTemplate): the template is the background and shows the caption or
// glyph in textColor; with "FrameRadioButtonTemplate" the page gives the
// button's own contentItem, shown on the tile. Pages add the class
// "TabButtonStyle" and a ButtonGroup; checking goes through the button's own
// tap handling.
AppRadioButton {
    id: control

    property Component controlTemplate: null

    padding: 0
    spacing: 0
    indicator: null
    contentItem: Item {}
    background: TemplateHost {
        templatedParent: control
        sourceComponent: control.controlTemplate
    }
}
