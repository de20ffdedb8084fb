import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.TestPages

// The editor page as the desktop head sees it: six menu labels, a text field
// and a canvas area.
Rectangle {
    id: page
    required property EditorStandIn vm
    color: Theme.PageBackgroundColor

    Row {
        id: menuBar
        objectName: "menuBar"
        x: 16
        y: 8
        spacing: 24
        Repeater {
            model: ["File", "Edit", "Object", "View", "Output", "Help"]
            delegate: Label {
                id: label
                required property string modelData
                objectName: modelData + "Menu"
                text: modelData
                font.pixelSize: 14
                color: Theme.PrimaryTextColor
                padding: 4
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.vm.display(label.modelData, label)
                }
            }
        }
    }
    TextField {
        objectName: "textField"
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 8
        width: 240
        placeholderText: "Lettering"
    }
    Rectangle {
        objectName: "canvas"
        anchors.fill: parent
        anchors.topMargin: 56
        anchors.margins: 16
        color: "#ffffff"
        border.color: Theme.DividerColor
    }
}
