import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The design library full-window: the left panel (rail or category tree), an
// eight-wide shadow strip, and the design area with its busy indicator.
Rectangle {
    id: page
    required property CraftingMachineLibraryPageViewModel vm

    objectName: "craftingMachineLibraryPage"
    color: Theme.EmbroideryPanelColor

    CraftingMachineLibraryLeftPanel {
        id: leftPanel
        vm: page.vm
        height: page.height
    }
    Rectangle {
        id: shadowStrip
        objectName: "panelShadow"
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
        objectName: "libraryContent"
        x: shadowStrip.x + shadowStrip.width
        width: page.width - x
        height: page.height

        BusyIndicator {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            width: 24
            height: 24
            visible: page.vm.IsBusy
            running: page.vm.IsBusy
            palette.dark: Theme.AccentColor
        }
        LibraryFilesView {
            anchors.fill: parent
            vm: page.vm
        }
    }
}
