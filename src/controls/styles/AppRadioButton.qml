import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A radio button in the radio style (transparent, text and ring in the
// primary text colour). A class with checked states ("TabButtonStyle") sets
// the text colour while checked and while unchecked; the tab templates show
// textColor as their glyph or caption colour.
RadioButton {
    id: control

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["RadioButton"], styleClass, styleKey, Theme.revision)
    readonly property bool hasCheckedStates: resolvedStyle.checkedTextColor !== undefined

    property color backgroundColor: resolvedStyle.backgroundColor
    property color textColor: resolvedStyle.textColor
    property color borderColor: resolvedStyle.borderColor

    font: Theme.font("PoppinsRegular", 16)

    states: [
        State {
            name: "Checked"
            when: control.hasCheckedStates && control.checked
            PropertyChanges { target: control; textColor: control.resolvedStyle.checkedTextColor }
        },
        State {
            name: "Unchecked"
            when: control.hasCheckedStates && !control.checked
            PropertyChanges { target: control; textColor: control.resolvedStyle.uncheckedTextColor }
        }
    ]

    background: Rectangle { color: control.backgroundColor }

    indicator: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: control.borderColor
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            visible: control.checked
            color: control.borderColor
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
    }
}
