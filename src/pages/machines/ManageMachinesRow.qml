import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// One saved machine in the list: a rounded frame with its display name,
// highlighted while selected. A tap on the label or on the frame around it
// raises tapped() with the machine.
Item {
    id: row
    // The roles item, DisplayName, IsSelected and IsDefault of the machines list.
    required property var model
    readonly property bool selected: row.model.IsSelected
    readonly property bool machineRow: true
    readonly property bool isDefault: row.model.IsDefault
    signal tapped(var machine)

    width: parent ? parent.width : 0
    height: 44 + 8

    Rectangle {
        objectName: "machineRowFrame"
        x: 10
        width: parent.width - 20
        height: 44
        radius: 8
        color: row.selected ? Theme.EmbroideryHighlightColor : Theme.EmbroideryMenuButtonColor
        border.color: row.selected ? Theme.EmbroideryHighlightColor : Theme.ThreadItemBorderColor

        AppLabel {
            objectName: "machineRowLabel"
            anchors { fill: parent; leftMargin: 10 }
            styleClass: ["LabelBody2T"]
            text: row.model.DisplayName
            color: row.selected ? Theme.EmbroideryHighlightTextColor : Theme.color(resolvedStyle.textColor, Theme.revision)
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        MouseArea {
            anchors.fill: parent
            onClicked: row.tapped(row.model.item)
        }
    }
}
