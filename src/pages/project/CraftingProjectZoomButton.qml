import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// One button of the project page's zoom bar: the item's glyph on its
// background; a tap hands the item to the view model.
Rectangle {
    id: button

    required property ToolbarItems item
    property QtObject vm

    objectName: "zoom_" + button.item.ItemClassID
    width: 44
    height: 44
    radius: 12
    color: button.item.IconBackgroundColor
    enabled: button.item.IsEnabled
    HelpView.topic: button.item.HelpId

    Text {
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: button.item.ItemIcon
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: button.item.IconColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.vm?.ZoomToolbarSelectedItemCommand(button.item)
    }
}
