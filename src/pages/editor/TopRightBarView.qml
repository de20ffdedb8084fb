import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The editor's top-right bar: four tabs in one rounded strip that open the
// right panel's edit, multiply, view and output pages. A tab shows its state
// by its item's colours only; a disabled tab ignores clicks but is not dimmed.
AppFrame {
    id: bar
    required property CraftingMachineCanvasPageViewModel vm

    styleClass: ["EmbroideryPanel"]
    cornerRadius: 12
    leftPadding: 0
    rightPadding: 0
    topPadding: 4
    bottomPadding: 4
    implicitWidth: 312

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: tabs.width
        implicitHeight: tabs.height
        radius: 12
        color: Theme.EmbroideryMenuButtonColor

        Row {
            id: tabs
            width: 304
            Repeater {
                model: bar.vm.Toolbars.TopRightBarItemSource
                delegate: Rectangle {
                    id: tab
                    required property var model
                    readonly property ToolbarItems item: model.item
                    objectName: "bar_" + item.ItemClassID
                    width: 76
                    height: 44
                    radius: 12
                    color: item.IconBackgroundColor
                    AppLabel {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.fontFamily(Theme.FontIcons)
                        font.pixelSize: 44
                        color: tab.item.IconColor
                        text: tab.item.ItemIcon
                        enabled: tab.item.IsEnabled
                        TooltipEffect.text: tab.item.TooltipText
                        MouseArea {
                            anchors.fill: parent
                            onClicked: bar.vm.Toolbars.TopRightBarSelectedCommand(tab.item)
                        }
                    }
                }
            }
        }
    }
}
