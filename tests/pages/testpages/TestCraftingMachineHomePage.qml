import QtQuick
import Stitchwork.Shell

// Stands in for the home page's layout: the left menu bound by index (entries
// 0, 1 and 3 to 8), wide or narrow, the main region and the busy indicator.
Rectangle {
    id: page
    required property QtObject vm
    color: Theme.PanelBackground

    Column {
        id: menu
        objectName: "leftMenu"
        width: page.vm.IsMenuExpanded ? 220 : 64
        height: parent.height
        spacing: 4
        Repeater {
            model: [0, 1, 3, 4, 5, 6, 7, 8]
            delegate: Rectangle {
                id: entry
                required property int modelData
                readonly property QtObject item: page.vm.TopLeftBarItemSource.at(modelData)
                objectName: "menu_" + (item.ItemClassID === "" ? "none" : item.ItemClassID)
                width: menu.width
                height: 48
                visible: !(item.ItemClassID === "MenuExpand" && page.vm.IsMenuExpanded)
                         && !(item.ItemClassID === "MenuCollapse" && !page.vm.IsMenuExpanded)
                color: item.IsActive ? item.IconBackgroundColor : "transparent"
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    spacing: 12
                    Text {
                        text: entry.item.ItemIcon
                        font.family: Theme.fontFamily(Theme.FontIcons)
                        font.pixelSize: 24
                        color: entry.item.IconColor
                    }
                    Text {
                        visible: page.vm.IsMenuExpanded
                        text: entry.item.ItemClassID
                        font.pixelSize: 16
                        color: Theme.PrimaryTextColor
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.vm.TopLeftBarSelectedCommand(entry.item)
                }
            }
        }
    }
    RegionHost {
        objectName: "mainRegion"
        regionName: "CraftingMainRegion"
        anchors { left: menu.right; right: parent.right; top: parent.top; bottom: parent.bottom; margins: 16 }
    }
    Rectangle {
        objectName: "busyIndicator"
        z: 10
        anchors.fill: parent
        visible: page.vm.LoadingCanvasPage
        color: "#80000000"
        Text { anchors.centerIn: parent; text: "Loading…"; color: "white"; font.pixelSize: 28 }
    }
}
