import QtQuick
import Stitchwork.Controls

// One answer on a wizard step: 256 x 44 in the wizard's outlined button style.
AppButton {
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: 256
    height: 44
    styleKey: "NewConnectionButtonStyle"
}
