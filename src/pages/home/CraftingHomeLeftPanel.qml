import QtQuick
import Stitchwork.Editor
import Stitchwork.Pages

// The home page's navigation panel: the narrow rail or the labelled menu in
// the same place, whichever the view model's IsMenuExpanded asks for. Only
// the expand and collapse icons change it; the panel never writes it.
Item {
    id: panel
    required property CraftingMachineHomePageViewModel vm

    objectName: "homeLeftPanel"
    width: vm.IsMenuExpanded ? menu.width + 32 : rail.width + 16

    HomeLeftRail {
        id: rail
        vm: panel.vm
        x: 8
        y: 16
        height: panel.height - 16 - 32
        visible: !panel.vm.IsMenuExpanded
    }
    HomeLeftMenu {
        id: menu
        vm: panel.vm
        x: 16
        y: 16
        height: panel.height - 16 - 32
        visible: panel.vm.IsMenuExpanded
    }
}
