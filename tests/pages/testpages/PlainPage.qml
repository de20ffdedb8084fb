import QtQuick

// A page registered without a view model.
Rectangle {
    color: "#f0e0c0"
    Text { anchors.centerIn: parent; text: "plain"; font.pixelSize: 32 }
}
