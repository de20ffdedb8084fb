import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The 44-unit icon button of the editor's bars: the item's glyph in the
// item's colours, a corner mark over it when the item opens a flyout, the
// glyph dimmed while the item is disabled. A click sends the item to
// `command` whatever its state: the view model decides what a disabled
// item does.
//
// QML names the C++ Command property `command`: a function taking the item.
Rectangle {
    id: button
    required property ToolbarItems item
    property var command: null

    objectName: "bar_" + item.ItemClassID
    implicitWidth: 44
    implicitHeight: 44
    radius: 12
    color: item.IconBackgroundColor
    TooltipEffect.text: item.TooltipText

    AppLabel {
        objectName: "glyph"
        width: 44
        height: 44
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: button.item.IconColor
        opacity: button.item.IsEnabled ? 1 : 0.5
        text: button.item.ItemIcon
    }
    // The flyout mark: a small corner in the glyph's colour.
    AppLabel {
        objectName: "subMenuMark"
        width: 44
        height: 44
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        visible: button.item.HasSubMenu
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: button.item.IconColor
        text: "\ue901"
    }
    MouseArea {
        id: tapGestureRecognizer
        anchors.fill: parent
        onClicked: if (button.command) button.command(button.item)
    }
}
