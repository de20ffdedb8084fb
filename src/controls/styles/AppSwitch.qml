import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A switch in the switch style: the switched-on track in the light accent,
// the thumb in the accent while on; disabled, it fades to the style's opacity.
Switch {
    id: control

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["Switch"], styleClass, styleKey, Theme.revision)

    property color onColor: resolvedStyle.onColor
    property color thumbColor: checked ? resolvedStyle.checkedThumbColor : Theme.PrimaryTextColor

    opacity: enabled ? 1 : resolvedStyle.disabledOpacity

    indicator: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 44
        implicitHeight: 20
        radius: 10
        color: control.checked ? control.onColor : "transparent"
        border.width: control.checked ? 0 : 2
        border.color: Theme.PrimaryTextColor
        Rectangle {
            x: control.checked ? parent.width - width - 4 : 4
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: control.thumbColor
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: Theme.PrimaryTextColor
        verticalAlignment: Text.AlignVCenter
    }
}
