import QtQuick

// The base of popup pages: the page below shows through a half-transparent
// black background; the popup lays out its own frame on top.
Rectangle {
    color: "#80000000"

    // Taps on the background must not reach the page underneath.
    MouseArea {
        anchors.fill: parent
        z: -1
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }
}
