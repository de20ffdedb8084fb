import QtQuick
import Stitchwork.TestPages

Rectangle {
    required property ProbeViewModel vm
    color: "#d8e8f8"
    Text {
        objectName: "pageLabel"
        anchors.centerIn: parent
        text: parent.vm.label
        font.pixelSize: 32
    }
}
