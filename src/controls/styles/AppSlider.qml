import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A slider in the slider style: the track below the thumb in the accent
// colour, above it in the light accent. Pages take user changes from moved()
// only, so a value the view model showed is never written back.
Slider {
    id: control

    property var styleClass: []
    property string styleKey: ""
    readonly property var resolvedStyle: Theme.style(["Slider"], styleClass, styleKey, Theme.revision)

    property color minimumTrackColor: resolvedStyle.minimumTrackColor
    property color maximumTrackColor: resolvedStyle.maximumTrackColor
    property color thumbColor: minimumTrackColor

    background: Item {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 200
        implicitHeight: 4
        width: control.availableWidth
        height: implicitHeight
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: control.maximumTrackColor
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.minimumTrackColor
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: control.thumbColor
    }
}
