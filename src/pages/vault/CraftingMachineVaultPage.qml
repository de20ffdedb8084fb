import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The vault page: the left panel (rail or albums), an 8-wide shadow at its
// right edge, and the file area with the busy indicator beneath it.
Rectangle {
    id: page
    required property CraftingMachineVaultPageViewModel vm

    objectName: "CraftingMachineVaultPage"
    color: Theme.EmbroideryPanelColor

    CraftingMachineVaultLeftPanel {
        id: leftPanel
        vm: page.vm
        height: page.height
    }
    Rectangle {
        id: shadow
        x: leftPanel.width
        width: 8
        height: page.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.ShadowColorWithAlpha }
            GradientStop { position: 0.5; color: "transparent" }
        }
    }
    Item {
        x: shadow.x + shadow.width
        width: page.width - x
        height: page.height

        BusyIndicator {
            objectName: "vaultBusy"
            anchors.centerIn: parent
            width: 24
            height: 24
            visible: page.vm.IsBusy
            running: page.vm.IsBusy
            palette.dark: Theme.AccentColor
        }
        VaultFilesView {
            vm: page.vm
            anchors.fill: parent
        }
    }
}
