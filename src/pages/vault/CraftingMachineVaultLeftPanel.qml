import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The vault page's left edge: a 76-wide rail (expand glyph, back button) or
// the 304-wide panel (heading with the collapse glyph, the album tree that
// scrolls both ways, Browse to Vault and back), switched by IsMenuExpanded.
Item {
    id: panel
    required property CraftingMachineVaultPageViewModel vm

    objectName: "vaultLeftPanel"
    width: vm.IsMenuExpanded ? expanded.width : rail.width

    // The rail.
    Rectangle {
        id: rail
        objectName: "vaultRail"
        width: 76
        height: panel.height
        color: Theme.EmbroideryPanelColor
        visible: !panel.vm.IsMenuExpanded

        AppLabel {
            objectName: "expandPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.EmbroideryHighlightColor
            text: "\ue931"
            MouseArea {
                anchors.fill: parent
                onClicked: panel.vm.ExpandFlyoutCommand()
            }
        }
        Column {
            x: 16
            width: rail.width - 32
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            spacing: 24
            AppBox {
                styleClass: ["PanelDivider"]
                width: parent.width
            }
            PanelGlyphButton {
                objectName: "railBack"
                width: parent.width
                glyph: panel.vm.IconForBack
                glyphSize: 40
                onTapped: panel.vm.NavigateBackCommand()
            }
        }
    }

    // The expanded panel.
    Rectangle {
        id: expanded
        objectName: "vaultPanel"
        width: 304
        height: panel.height
        color: Theme.EmbroideryPanelColor
        visible: panel.vm.IsMenuExpanded

        Item {
            id: header
            x: 16
            y: 16
            width: expanded.width - 32
            height: 60
            AppLabel {
                objectName: "panelHeading"
                anchors.left: parent.left
                anchors.right: collapse.left
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                styleClass: ["LabelPanelHeading"]
                color: Theme.EmbroideryHighlightColor
                text: Tr.tr("common_btn_open_from_vault")
            }
            AppLabel {
                id: collapse
                objectName: "collapsePanel"
                anchors.right: parent.right
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                color: Theme.EmbroideryHighlightColor
                text: "\ue930"
                MouseArea {
                    anchors.fill: parent
                    onClicked: panel.vm.CollapseFlyoutCommand()
                }
            }
        }
        Flickable {
            id: treeScroll
            objectName: "albumTreeScroll"
            x: 16
            y: 16 + 76
            width: expanded.width - 32
            height: buttons.y - y
            clip: true
            contentWidth: Math.max(width, albumTree.implicitWidth)
            contentHeight: albumTree.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ScrollBar.horizontal: ScrollBar {}

            AppTreeView {
                id: albumTree
                objectName: "albumTree"
                width: Math.max(treeScroll.width, implicitWidth)
                height: implicitHeight
                node: panel.vm.AlbumTreeNode
                selectCommand: panel.vm.SelectedAlbumCommand
            }
        }
        Column {
            id: buttons
            x: 16
            width: expanded.width - 32
            y: expanded.height - 16 - height
            spacing: 24
            AppBox {
                styleClass: ["PanelDivider"]
                width: parent.width
            }
            PanelGlyphButton {
                objectName: "browseToVault"
                width: parent.width
                glyph: "\ue9b1"
                text: Tr.tr("browse_vault")
                onTapped: panel.vm.BrowseToVaultCommand()
            }
            PanelGlyphButton {
                objectName: "panelBack"
                width: parent.width
                glyph: panel.vm.IconForBack
                glyphSize: 40
                text: panel.vm.TextForBack
                onTapped: panel.vm.NavigateBackCommand()
            }
        }
    }
}
