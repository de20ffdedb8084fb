import QtQuick
import Stitchwork.Controls

// An instruction line of a Wi-Fi set-up step, wrapping within the step.
AppLabel {
    width: parent ? parent.width : implicitWidth
    styleClass: ["LabelBody2"]
    wrapMode: Text.WordWrap
}
