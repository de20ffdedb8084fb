import QtQuick
import Stitchwork.Controls

// A step view's heading or body text: centred, wrapping within its column.
AppLabel {
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
}
