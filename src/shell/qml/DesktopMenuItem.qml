import QtQuick
import QtQuick.Controls

// One item of a desktop menu: its text, and the accelerator's text on the right.
MenuItem {
    id: item
    property string acceleratorText
    // The enabled-state key of the item, a menu member's name.
    property string tag

    font.pixelSize: 12
    padding: 8
    topPadding: 6
    bottomPadding: 6

    contentItem: Item {
        implicitWidth: label.implicitWidth + (shortcut.text.length > 0 ? shortcut.implicitWidth + 40 : 0)
                       + (item.subMenu ? 24 : 0)
        implicitHeight: label.implicitHeight
        opacity: item.enabled ? 1 : 0.4

        Text {
            id: label
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font: item.font
            color: item.palette.windowText
        }
        Text {
            id: shortcut
            objectName: "accelerator"
            anchors.right: parent.right
            anchors.rightMargin: item.subMenu ? 24 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: item.acceleratorText
            font: item.font
            color: item.palette.windowText
            opacity: 0.7
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 28
        x: 1
        y: 1
        width: item.width - 2
        height: item.height - 2
        color: item.down ? item.palette.midlight : item.highlighted ? item.palette.light : "transparent"
    }
}
