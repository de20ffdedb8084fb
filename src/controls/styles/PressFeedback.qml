import QtQuick
import Stitchwork.Shell

// Touch feedback for templates, picker rows and swatches: the background in
// its normal colour, in the pressed colour while held; a tap raises tapped()
// and runs the optional command with its parameter. Content placed inside
// shows above the background.
Rectangle {
    id: feedback

    property color normalColor: "transparent"
    property color pressedColor: normalColor
    property Command command: null
    property var commandParameter
    readonly property alias pressed: area.pressed

    signal tapped()

    color: area.pressed ? pressedColor : normalColor

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: {
            feedback.tapped();
            if (feedback.command)
                feedback.command.execute(feedback.commandParameter);
        }
    }
}
