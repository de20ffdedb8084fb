import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A row of the wizard's lists (found cutters, home networks): a rounded frame
// inside a 4 margin showing the item's Name on one line, highlighted while the
// item IsSelected, over a separator line where the list draws them. A tap
// anywhere on the frame raises tapped().
Item {
    id: row
    required property QtObject item
    property bool separator: false
    readonly property bool selected: row.item ? row.item.IsSelected : false
    signal tapped(QtObject item)

    width: ListView.view ? ListView.view.width : 0
    height: 44

    Rectangle {
        objectName: "rowFrame"
        anchors.fill: parent
        anchors.margins: 4
        radius: 5
        border.color: Theme.DividerColor
        color: row.selected ? Theme.EmbroideryMenuButtonIconColor : Theme.EmbroideryMenuButtonColor

        AppLabel {
            objectName: "rowLabel"
            anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
            styleClass: ["LabelBody2"]
            text: row.item ? row.item.Name : ""
            color: row.selected ? Theme.EmbroideryMenuButtonActiveIconColor : Theme.PrimaryTextColor
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        MouseArea {
            anchors.fill: parent
            onClicked: row.tapped(row.item)
        }
    }
    Rectangle {
        objectName: "rowSeparator"
        visible: row.separator
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.DividerColor
    }
}
