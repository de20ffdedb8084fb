import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The editor's screen: the menu row above a work area where the canvas fills
// everything and the controls float over it in a grid of four rows (68, the
// rest, nothing, 88; 8 apart, 8 of padding above and below) and two columns
// (68 and the rest, 8 apart): the home button, the top bars with the zoom bar,
// the tool column with its flyout, the right panel and the film strip. While
// a file is written a veil covers the work area; the menu row stays usable.
CanvasPageBase {
    id: page
    // The base's vm, which the navigation sets.
    required vm

    readonly property real menuRowHeight: 28

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: Theme.PageBackgroundColor
    }

    Row {
        id: menuBar
        objectName: "menuBar"
        x: 24
        y: 4
        height: 20
        spacing: 32
        Repeater {
            model: [["File", "common_label_menu_group_file"], ["Edit", "common_label_menu_group_edit"],
                ["Object", "common_label_menu_group_object"], ["View", "common_label_menu_group_view"],
                ["Output", "common_label_menu_group_output"], ["Help", "common_label_menu_group_help"]]
            delegate: AppLabel {
                id: menuLabel
                required property var modelData
                objectName: modelData[0] + "Menu"
                height: menuBar.height
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily("PoppinsRegular")
                font.pixelSize: 14
                text: Tr.tr(modelData[1])
                onWidthChanged: page.menuLabelSizeChanged(modelData[0])
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        page.closeFlyout();
                        page.menuLabelClicked(menuLabel.modelData[0], menuLabel);
                    }
                }
            }
        }
    }

    Item {
        id: content
        objectName: "content"
        y: page.menuRowHeight
        width: page.width
        height: page.height - page.menuRowHeight

        // The grid's cells in this item's coordinates.
        readonly property real rowTop1: 8 + 68 + 8
        readonly property real rowHeight1: Math.max(0, height - 8 - 68 - 8 - 8 - 8 - 88 - 8)
        readonly property real rowBottom2: rowTop1 + rowHeight1 + 8
        readonly property real rowTop3: height - 8 - 88
        readonly property real columnLeft1: 68 + 8

        // The canvas host: the canvas reaches through the work area's padding.
        Item {
            id: grid
            objectName: "grid"
            y: 8
            width: content.width
            height: content.height - 16

            EditorCanvasItem {
                id: canvasView
                objectName: "CanvasView"
                y: -8
                width: grid.width
                height: grid.height + 16
                vm: page.vm
                HelpView.topic: "helpid_crafting_machine_canvas_area"
                // What the floating controls cover, for zooming to the canvas or the
                // selection; the canvas lies at the work area's origin.
                homeButtonFrame: Qt.rect(homeButtonFrame.x, homeButtonFrame.y, homeButtonFrame.width,
                                         homeButtonFrame.height)
                filmStrip: Qt.rect(filmStrip.x, filmStrip.y, filmStrip.width, filmStrip.height)
                rightPanel: Qt.rect(rightPanel.x, rightPanel.y, rightPanel.width, rightPanel.height)
                zoomBarBelow: zoomToolbar.visible && !zoomToolbar.besideTopLeftBar
                              ? Qt.rect(zoomToolbar.x, zoomToolbar.y, zoomToolbar.width, zoomToolbar.height)
                              : Qt.rect(0, 0, 0, 0)
                showFilmStrip: page.vm.Filmstrip.ShowFilmStrip
                rightPanelOpen: rightPanel.visible
                onLandedRendersChanged: page.vm.Insert.FirstDrawingLanded()
            }
            HelpView {
                objectName: "canvasHelp"
                anchors.fill: parent
                searchElement: grid
                isInHelpMode: page.vm.Toolbars.IsHelpModeActivated
                helpCommand: page.vm.Toolbars.HelpCommandObject
            }
        }

        AppFrame {
            id: homeButtonFrame
            objectName: "homeButtonFrame"
            x: 8
            y: 8
            styleClass: ["EmbroideryPanel"]
            cornerRadius: 12
            padding: 4
            Rectangle {
                objectName: "homeButton"
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: Theme.EmbroideryMenuButtonColor
                TooltipEffect.text: Tr.tr("common_tooltip_home")
                AppLabel {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 44
                    color: Theme.EmbroideryMenuButtonIconColor
                    text: "\ue94a"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.vm.Files.HomeButtonClickCommand()
                }
            }
        }

        // While a flyout is open a press, drag or wheel turn anywhere under the
        // bars only closes it. A selected item without a flyout (one whose
        // help topic was shown) leaves the canvas its clicks.
        MouseArea {
            id: toolbarFlyoutDeactivator
            objectName: "toolbarFlyoutDeactivator"
            x: -16
            y: 8 - 16
            width: content.width + 32
            height: content.height - 16 + 32
            visible: page.vm.Toolbars.SelectedToolbarItem !== null && subMenu.visible
            onPressed: page.vm.Toolbars.ToolbarSelectedItemCommand(null)
            onWheel: page.vm.Toolbars.ToolbarSelectedItemCommand(null)
        }

        TopLeftBarView {
            id: topLeftBar
            objectName: "topLeftBar"
            x: content.columnLeft1 - 8
            y: 8
            vm: page.vm
        }
        // The zoom bar follows the top-left bar in its row where the window
        // leaves room before the top-right bar; in a narrow window it goes
        // below the top-left bar, clear of the tool column and the right panel.
        AppFrame {
            id: zoomToolbar
            objectName: "zoomToolbar"
            readonly property bool besideTopLeftBar: content.columnLeft1 + 244 + width + 8 <= topRightBar.x
            x: besideTopLeftBar ? content.columnLeft1 + 244 : topLeftBar.x
            y: besideTopLeftBar ? 8 : topLeftBar.y + topLeftBar.height + 8
            visible: page.vm.ViewPanel.ZoomToolBarIsVisible
            styleClass: ["EmbroideryPanel"]
            cornerRadius: 12
            padding: 4
            Row {
                spacing: 4
                Repeater {
                    model: page.vm.Toolbars.ZoomToolbarItemSource
                    delegate: ToolbarButtonWithOverlay {
                        required property var model
                        item: model.item
                        command: function(item) { page.vm.Toolbars.ZoomToolbarSelectedItemCommand(item) }
                    }
                }
            }
        }
        TopRightBarView {
            id: topRightBar
            objectName: "topRightBar"
            x: content.width - 8 - width
            y: 8
            vm: page.vm
        }

        CraftingFilmstrip {
            id: filmStrip
            vm: page.vm
            x: 8
            y: content.rowTop3
            shownWidth: page.width - 32
        }

        CraftingRightPanel {
            id: rightPanel
            objectName: "rightPanel"
            // Two rows while the strip is shown; down into its row while it is folded.
            readonly property int rowSpan: page.rightPanelRowSpan(page.vm.Filmstrip.ShowFilmStrip)
            x: content.width - 8 - width
            y: content.rowTop1 - 16
            width: 312
            height: (rowSpan === 2 ? content.rowBottom2 : content.height - 8) - y
            cornerRadius: 12
            visible: false
            opacity: 0
            vm: page.vm
            measurementUnits: page.vm.MeasurementUnits
            NumberAnimation on opacity { id: panelIn; running: false; to: 1; duration: 150; easing.type: Easing.OutCubic }
            SequentialAnimation {
                id: panelOut
                NumberAnimation { target: rightPanel; property: "opacity"; to: 0; duration: 100; easing.type: Easing.OutCubic }
                PropertyAction { target: rightPanel; property: "visible"; value: false }
            }
        }

        ToolbarView {
            id: toolBar
            objectName: "toolBar"
            x: 8
            y: content.rowTop1 - 16
            width: implicitWidth
            room: Math.max(0, content.rowBottom2 - y)
            height: Math.min(implicitHeight, room)
            vm: page.vm
        }

        SubMenuView {
            id: subMenu
            objectName: "subMenu"
            property point margin: Qt.point(0, 0)
            // Rows in the flyout beyond what fits between the bars and the strip scroll.
            readonly property real available: filmStrip.y - (topLeftBar.y + topLeftBar.height) - 40
            x: content.columnLeft1 + margin.x
            y: content.rowTop1 + margin.y
            width: 312
            height: available > 0 ? Math.min(implicitHeight, available) : implicitHeight
            implicitHeight: 0
            visible: false
            opacity: 0
            vm: page.vm
            NumberAnimation on opacity { id: flyoutIn; running: false; to: 1; duration: 150; easing.type: Easing.InOutCubic }
            SequentialAnimation {
                id: flyoutOut
                NumberAnimation { target: subMenu; property: "opacity"; to: 0; duration: 100; easing.type: Easing.InOutCubic }
                PropertyAction { target: subMenu; property: "visible"; value: false }
                ScriptAction { script: page.deactivateToolbarItems() }
            }
        }
    }

    // The saving veil: it takes every press and wheel turn over the work area.
    // Busy while saving, while a file picked to insert is read, and until a
    // design the editor opened on is first drawn whole.
    readonly property bool busyWithFile: page.vm.Files.IsSaving || page.vm.Insert.IsReadingFile
    Item {
        objectName: "savingOverlay"
        y: content.y
        width: content.width
        height: content.height
        visible: page.busyWithFile
        Rectangle {
            anchors.fill: parent
            color: Theme.EmbroideryPanelColor
            opacity: 0.75
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
        }
        BusyIndicator {
            objectName: "savingIndicator"
            anchors.centerIn: parent
            width: 40
            height: 40
            visible: page.busyWithFile
            running: page.busyWithFile
        }
    }

    // An open flyout closes on Escape, on the menu bar and when a page opens over the editor.
    function closeFlyout() {
        if (subMenu.visible && page.vm.Toolbars.SelectedToolbarItem !== null)
            page.vm.Toolbars.ToolbarSelectedItemCommand(null);
    }
    Shortcut {
        sequence: "Escape"
        enabled: subMenu.visible
        onActivated: page.closeFlyout()
    }

    function placeSubMenu() {
        const margin = page.positionSubMenu(subMenu, toolBar, filmStrip, topLeftBar, content);
        if (margin !== undefined && margin !== subMenu.margin)
            subMenu.margin = margin;
    }
    onWidthChanged: if (subMenu.visible) placeSubMenu()
    onHeightChanged: if (subMenu.visible) placeSubMenu()

    // The flyout follows the button whose flyout is open, the right panel the open top-right tab.
    readonly property var selectedToolbarItem: page.vm.Toolbars.SelectedToolbarItem
    readonly property var selectedTopRightItem: page.vm.Toolbars.SelectedTopRightItem
    onSelectedToolbarItemChanged: {
        if (page.selectedToolbarItem) {
            if (!page.activateSelectedToolbarItem())
                return;
            flyoutOut.stop();
            subMenu.opacity = 0;
            subMenu.margin = Qt.point(0, 0);
            subMenu.implicitHeight = 48 * (page.vm.Toolbars.SubMenuItemSource ? page.vm.Toolbars.SubMenuItemSource.count : 0);
            placeSubMenu();
            subMenu.visible = true;
            flyoutIn.restart();
        } else if (subMenu.visible) {
            flyoutIn.stop();
            flyoutOut.restart();
        }
    }
    onSelectedTopRightItemChanged: {
        if (page.selectedTopRightItem) {
            panelOut.stop();
            if (!rightPanel.visible) {
                rightPanel.opacity = 0;
                rightPanel.visible = true;
            }
            panelIn.restart();
        } else if (rightPanel.visible) {
            panelIn.stop();
            panelOut.restart();
        }
    }
}
