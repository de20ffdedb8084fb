import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The vault page: the left panel (rail or albums), an 8-wide shadow at its
// right edge, and the file area with the busy indicator beneath it; over it
// all, while a card opens, the busy sign with its Cancel.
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

    // While a card opens: nothing beneath reacts, and Cancel gives the open up.
    Item {
        id: openingOverlay
        objectName: "openingOverlay"
        anchors.fill: page
        visible: page.vm.IsFileOpening

        Rectangle {
            anchors.fill: openingOverlay
            color: Theme.EmbroideryPanelColor
            opacity: 0.75
        }
        BusyIndicator {
            objectName: "openingSpinner"
            anchors.centerIn: openingOverlay
            width: 96
            height: 96
            running: page.vm.IsFileOpening
            visible: page.vm.IsFileOpening
            palette.dark: Theme.AccentColor
        }
        MouseArea {
            anchors.fill: openingOverlay
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
        }
        AppButton {
            objectName: "openingCancel"
            anchors.horizontalCenter: openingOverlay.horizontalCenter
            anchors.top: openingOverlay.verticalCenter
            anchors.topMargin: 72
            width: 132
            height: 44
            styleClass: ["CancelButton"]
            text: Tr.tr("emb_btn_cancel")
            onClicked: page.vm.CancelOpening()
        }
    }
}
