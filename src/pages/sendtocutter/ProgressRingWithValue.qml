import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// A step's large ring with the percentage in its middle. The number shows the
// value; the ring rises in steps of 0.01 towards it and empties only when the
// dialog resets its progress, so a smaller value never shrinks it.
Item {
    id: ring
    property int value: 0
    property alias ringName: bar.objectName
    property alias numberName: number.objectName
    readonly property alias fraction: follower.fraction

    implicitWidth: 320
    implicitHeight: 320

    // The value as the view model has it now (the number's binding may not have followed yet).
    function advance(value) { follower.advance(value) }
    function reset() { follower.reset() }

    ProgressRingFollower { id: follower }

    CircularProgressBarView {
        id: bar
        anchors.fill: parent
        strokeWidth: 24
        ringProgressColor: Theme.BackgroundColor
        ringBaseColor: Theme.BackgroundColor
        progressColor: Theme.EmbroideryHighlightColor
        progress: follower.fraction
    }
    Row {
        anchors.centerIn: parent
        spacing: 0
        Text {
            id: number
            anchors.verticalCenter: parent.verticalCenter
            text: ring.value.toString()
            font.family: Theme.fontFamily("PoppinsSemiBold")
            font.pixelSize: 50
            font.bold: true
        }
        Text {
            id: sign
            anchors.verticalCenter: parent.verticalCenter
            text: "%"
            font.family: Theme.fontFamily("PoppinsSemiBold")
            font.pixelSize: 50
        }
    }
    // The numbers take the highlight colour of the theme they were made in.
    Component.onCompleted: {
        const colour = Theme.EmbroideryHighlightColor
        number.color = colour
        sign.color = colour
    }
}
