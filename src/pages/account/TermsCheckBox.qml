import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// The agreement's check box in the theme's colours; disabled, it fades.
CheckBox {
    id: control

    padding: 0
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        objectName: "termsBoxIndicator"
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 22
        implicitHeight: 22
        radius: 3
        color: control.checked ? Theme.AccentColor : "transparent"
        border.width: 2
        border.color: control.checked ? Theme.AccentColor : Theme.PrimaryTextColor

        // The tick: a short and a long stroke.
        Rectangle {
            x: 4; y: 10; width: 7; height: 3; radius: 1
            rotation: 45
            visible: control.checked
            color: "white"
        }
        Rectangle {
            x: 7; y: 8; width: 12; height: 3; radius: 1
            rotation: -50
            visible: control.checked
            color: "white"
        }
    }
    contentItem: Item {}
}
