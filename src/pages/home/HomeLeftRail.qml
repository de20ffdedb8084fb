import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The home panel's narrow presentation: the expand icon, then the three load
// tiles and the settings tile, glyphs only. Tiles show their item's colours,
// so the active destination stays highlighted in both presentations.
Item {
    id: rail
    required property CraftingMachineHomePageViewModel vm

    objectName: "homeLeftRail"
    width: 60

    // A 44 x 44 tile sending its item to the view model's command.
    component RailTile: Rectangle {
        id: tile
        required property CraftingMachineHomePageViewModel vm
        required property int index
        readonly property var item: vm.TopLeftBarItemSource.at(index)

        objectName: "rail_" + item.ItemClassID
        width: 44
        height: 44
        radius: 12
        color: item.IconBackgroundColor
        enabled: item.IsEnabled

        HomeGlyph {
            item: tile.item
            color: tile.item.IconColor
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.vm.TopLeftBarSelectedCommand(tile.item)
        }
    }

    // Row 0: the expand icon, always in the highlight colour.
    HomeGlyph {
        id: expand
        item: rail.vm.TopLeftBarItemSource.at(0)
        objectName: "rail_MenuExpand"
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.EmbroideryHighlightColor
        enabled: item.IsEnabled
        MouseArea {
            anchors.fill: parent
            onClicked: rail.vm.TopLeftBarSelectedCommand(expand.item)
        }
    }
    // Row 1: the load tiles, 40 below the icon's 76-high row.
    Column {
        id: tiles
        objectName: "railTiles"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 76 + 40
        spacing: 8
        RailTile { vm: rail.vm; index: 3 }
        RailTile { vm: rail.vm; index: 4 }
        RailTile { vm: rail.vm; index: 5 }
    }
    // Row 2: settings, 32 + 8 below the load tiles.
    RailTile {
        vm: rail.vm
        index: 8
        anchors.horizontalCenter: parent.horizontalCenter
        y: tiles.y + tiles.height + 32 + 8
    }
}
