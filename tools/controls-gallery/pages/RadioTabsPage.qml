import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The radio tab templates in groups: a tile holding the button's own content,
// text tabs and icon tabs; tapping one checks it and returns the other.
Column {
    spacing: 20

    Row {
        spacing: 8
        ButtonGroup { id: views }
        TemplatedRadioButton {
            width: 64; height: 48; checked: true
            ButtonGroup.group: views
            styleClass: ["TabButtonStyle"]
            controlTemplate: Templates.frameRadioButtonTemplate
            contentItem: Text {
                text: "\ue995"
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 32
                color: Theme.PrimaryTextColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        TemplatedRadioButton { width: 120; height: 48; text: "Palette"; ButtonGroup.group: views
                               styleClass: ["TabButtonStyle"]; controlTemplate: Templates.textTabButtonTemplate }
        TemplatedRadioButton { width: 120; height: 48; text: "Sliders"; ButtonGroup.group: views
                               styleClass: ["TabButtonStyle"]; controlTemplate: Templates.textTabButtonTemplate }
    }

    Row {
        spacing: 8
        ButtonGroup { id: pages }
        TemplatedRadioButton { text: "\uea28"; checked: true; ButtonGroup.group: pages
                               styleClass: ["TabButtonStyle"]; controlTemplate: Templates.tabButtonTemplate }
        TemplatedRadioButton { text: "\ue9b9"; ButtonGroup.group: pages
                               styleClass: ["TabButtonStyle"]; controlTemplate: Templates.tabButtonTemplate }
        TemplatedRadioButton { text: "\ue9f6"; ButtonGroup.group: pages
                               styleClass: ["TabButtonStyle"]; controlTemplate: Templates.tabButtonTemplate }
    }
}
