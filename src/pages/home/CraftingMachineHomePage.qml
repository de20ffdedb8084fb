import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The crafting home page: the left panel, a soft shadow to its right, the
// main region the view model fills, and the loading overlay over all three
// while a project opens.
Item {
    id: page
    required property CraftingMachineHomePageViewModel vm

    Rectangle {
        id: mainGrid
        objectName: "homeMainGrid"
        anchors.fill: page
        color: Theme.EmbroideryPanelColor

        CraftingHomeLeftPanel {
            id: leftPanel
            vm: page.vm
            anchors.top: mainGrid.top
            anchors.bottom: mainGrid.bottom
        }
        // A plain gradient, no shader effect: the software scene graph draws it.
        Rectangle {
            id: shadowStrip
            objectName: "shadowStrip"
            anchors.left: leftPanel.right
            anchors.top: mainGrid.top
            anchors.bottom: mainGrid.bottom
            width: 8
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.ShadowColorWithAlpha }
                GradientStop { position: 0.5; color: "transparent" }
            }
        }
        RegionHost {
            objectName: "CraftingMainRegion"
            regionName: "CraftingMainRegion"
            anchors.left: shadowStrip.right
            anchors.right: mainGrid.right
            anchors.top: mainGrid.top
            anchors.bottom: mainGrid.bottom
        }
    }

    Item {
        id: loadingOverlay
        objectName: "loadingOverlay"
        anchors.fill: page
        visible: page.vm.LoadingCanvasPage

        Rectangle {
            objectName: "loadingDim"
            anchors.fill: loadingOverlay
            color: Theme.EmbroideryPanelColor
            opacity: 0.75
        }
        BusyIndicator {
            objectName: "loadingSpinner"
            anchors.centerIn: loadingOverlay
            width: 96
            height: 96
            running: page.vm.LoadingCanvasPage
            visible: page.vm.LoadingCanvasPage
            palette.dark: Theme.AccentColor
        }
        // Nothing beneath reacts while a project opens.
        MouseArea {
            anchors.fill: loadingOverlay
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
        }
        // Gives the open up: a slow design or picture never holds the page.
        AppButton {
            objectName: "loadingCancel"
            anchors.horizontalCenter: loadingOverlay.horizontalCenter
            anchors.top: loadingOverlay.verticalCenter
            anchors.topMargin: 72
            width: 132
            height: 44
            styleClass: ["CancelButton"]
            text: Tr.tr("emb_btn_cancel")
            onClicked: page.vm.CancelOpening()
        }
    }
}
