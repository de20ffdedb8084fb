import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The library page's left edge: a 76-wide rail (expand glyph, back button) or
// the 304-wide panel (heading with the collapse glyph, the category tree,
// "Browse to Library" and back), one at a time by IsMenuExpanded.
Item {
    id: panel
    required property CraftingMachineLibraryPageViewModel vm

    objectName: "libraryLeftPanel"
    width: vm.IsMenuExpanded ? 304 : 76

    // The rail.
    Rectangle {
        id: rail
        objectName: "libraryRail"
        width: 76
        height: panel.height
        color: Theme.EmbroideryPanelColor
        visible: !panel.vm.IsMenuExpanded

        AppLabel {
            objectName: "expandFlyout"
            anchors.horizontalCenter: rail.horizontalCenter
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
            anchors.bottom: rail.bottom
            anchors.bottomMargin: 16
            spacing: 24
            AppBox {
                styleClass: ["PanelDivider"]
                width: parent.width
            }
            PanelGlyphButton {
                objectName: "railBack"
                width: parent.width
                backgroundColor: Theme.PanelButtonBorder
                glyphSize: 40
                glyph: panel.vm.IconForBack
                onTapped: panel.vm.NavigateBackCommand()
            }
        }
    }

    // The expanded panel.
    Rectangle {
        id: expanded
        objectName: "libraryMenu"
        width: 304
        height: panel.height
        color: Theme.EmbroideryPanelColor
        visible: panel.vm.IsMenuExpanded

        Item {
            id: heading
            x: 16
            y: 16
            width: expanded.width - 32
            height: 60
            // A tap on the heading outside the collapse glyph does nothing.
            MouseArea { anchors.fill: parent }
            AppLabel {
                objectName: "menuHeading"
                anchors.left: heading.left
                anchors.right: collapse.left
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                styleClass: ["LabelPanelHeading"]
                color: Theme.EmbroideryHighlightColor
                text: Tr.tr("common_btn_open_from_library")
            }
            AppLabel {
                id: collapse
                objectName: "collapseFlyout"
                anchors.right: heading.right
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
            objectName: "categoryTreeScroll"
            x: 16
            width: expanded.width - 32
            anchors.top: heading.bottom
            anchors.bottom: buttons.top
            anchors.bottomMargin: 24
            clip: true
            contentWidth: width
            contentHeight: Math.max(tree.height, tree.implicitHeight)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            LibraryTreeView {
                id: tree
                objectName: "categoryTree"
                width: treeScroll.width
                node: panel.vm.LibraryTreeNode
                selectCommand: panel.vm.TreeNodeSelectedCommand
            }
        }
        Column {
            id: buttons
            x: 16
            width: expanded.width - 32
            anchors.bottom: expanded.bottom
            anchors.bottomMargin: 16
            spacing: 24
            AppBox {
                styleClass: ["PanelDivider"]
                width: parent.width
            }
            PanelGlyphButton {
                objectName: "browseToLibrary"
                width: parent.width
                glyph: "\ue973"
                text: Tr.tr("browse_library")
                onTapped: panel.vm.BrowseToLibraryCommand()
            }
            PanelGlyphButton {
                objectName: "menuBack"
                width: parent.width
                glyphSize: 40
                glyph: panel.vm.IconForBack
                text: panel.vm.TextForBack
                onTapped: panel.vm.NavigateBackCommand()
            }
        }
    }
}
