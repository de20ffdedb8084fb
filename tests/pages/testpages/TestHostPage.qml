import QtQuick

// A page for a view model whose layout the test does not need.
Rectangle {
    required property QtObject vm
    objectName: "hostPage"
    color: "#e8eef4"
    Text { anchors.centerIn: parent; text: "page"; font.pixelSize: 32 }
}
