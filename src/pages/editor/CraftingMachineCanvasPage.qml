import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Editor

// The editor until its full layout arrives: the desktop menu labels, a bar
// with Open…, Save, Save As, Undo and Redo, the top-left and top-right bars,
// the tool groups with their flyout, the zoom toolbar, the canvas and a
// placeholder for the right panel, and the film strip.
CanvasPageBase {
    id: page
    // The base's vm, which the navigation sets.
    required vm

    // One icon button of a bar, bound to its ToolbarItems.
    component BarButton: Rectangle {
        id: button
        required property ToolbarItems item
        property var run: function(item) {}
        objectName: "bar_" + item.ItemClassID
        width: 38
        height: 38
        radius: 8
        color: item.IconBackgroundColor
        opacity: item.IsEnabled ? 1 : 0.4
        Text {
            anchors.centerIn: parent
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 28
            color: button.item.IconColor
            text: button.item.ItemIcon
        }
        MouseArea {
            anchors.fill: parent
            enabled: button.item.IsEnabled
            hoverEnabled: true
            onClicked: button.run(button.item)
            ToolTip.visible: containsMouse && button.item.TooltipText.length > 0
            ToolTip.text: button.item.TooltipText
        }
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: Theme.PageBackgroundColor
    }

    Row {
        id: menuBar
        objectName: "menuBar"
        x: 12
        height: 28
        spacing: 20
        Repeater {
            model: [["File", "common_label_menu_group_file"], ["Edit", "common_label_menu_group_edit"],
                ["Object", "common_label_menu_group_object"], ["View", "common_label_menu_group_view"],
                ["Output", "common_label_menu_group_output"], ["Help", "common_label_menu_group_help"]]
            delegate: Label {
                id: menuLabel
                required property var modelData
                objectName: modelData[0] + "Menu"
                height: menuBar.height
                verticalAlignment: Text.AlignVCenter
                text: Tr.tr(modelData[1])
                color: Theme.PrimaryTextColor
                onWidthChanged: page.menuLabelSizeChanged(modelData[0])
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.menuLabelClicked(menuLabel.modelData[0], menuLabel)
                }
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "topBar"
        anchors { left: parent.left; right: parent.right; top: menuBar.bottom }
        height: 48
        color: Theme.PageBackgroundColor

        Row {
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 8
            Button {
                objectName: "OpenButton"
                // No language key names the stand-in's Open button.
                text: "Open…"
                onClicked: page.vm.OpenClickCommand()
            }
            Button {
                objectName: "SaveButton"
                text: Tr.tr("common_label_menu_group_item_save")
                enabled: !page.vm.IsSaving
                onClicked: page.vm.SaveClickCommand()
            }
            Button {
                objectName: "SaveAsButton"
                text: Tr.tr("common_label_menu_group_item_save_as")
                enabled: !page.vm.IsSaving
                onClicked: page.vm.SaveAsClickCommand()
            }
            Button {
                objectName: "UndoButton"
                text: Tr.tr("common_label_menu_group_item_undo")
                enabled: page.vm.UndoIsAvailable
                onClicked: page.vm.OnUndo()
            }
            Button {
                objectName: "RedoButton"
                text: Tr.tr("common_label_menu_group_item_redo")
                enabled: page.vm.RedoIsAvailable
                onClicked: page.vm.OnRedo()
            }
        }
        Label {
            objectName: "projectName"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: page.vm.ProjectName
            color: Theme.PrimaryTextColor
        }
    }

    Item {
        id: homeButtonFrame
        objectName: "homeButtonFrame"
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 52
        Row {
            id: topLeftBar
            objectName: "topLeftBar"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: page.vm.TopLeftBarItemSource
                delegate: BarButton {
                    required property var model
                    item: model.item
                    run: function(item) { page.vm.TopLeftBarSelectedCommand(item) }
                }
            }
        }
        Row {
            objectName: "topRightBar"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            Repeater {
                model: page.vm.TopRightBarItemSource
                delegate: BarButton {
                    required property var model
                    item: model.item
                    run: function(item) { page.vm.TopRightBarSelectedCommand(item) }
                }
            }
        }
    }

    Item {
        id: content
        objectName: "content"
        anchors { left: parent.left; right: parent.right; top: homeButtonFrame.bottom; bottom: parent.bottom }

        Column {
            id: toolBar
            objectName: "toolBar"
            z: 2
            x: 6
            width: 38
            spacing: 2
            Repeater {
                model: [page.vm.SelectionToolgroupItemSource, page.vm.ClipboardToolgroupItemSource,
                    page.vm.FinalToolgroupItemSource]
                delegate: Column {
                    required property var modelData
                    spacing: 2
                    bottomPadding: 8
                    Repeater {
                        model: parent.modelData
                        delegate: BarButton {
                            required property var model
                            item: model.item
                            run: function(item) { page.vm.ToolbarSelectedItemCommand(item) }
                        }
                    }
                }
            }
        }

        EditorCanvasItem {
            objectName: "CanvasView"
            anchors { left: toolBar.right; leftMargin: 6; right: parent.right; top: parent.top; bottom: filmStrip.top }
            vm: page.vm
        }

        // The film strip: folded to its icon beside the zoom toolbar, or across the page.
        CraftingFilmstrip {
            id: filmStrip
            vm: page.vm
            x: zoomToolbar.x + zoomToolbar.width + 8
            anchors.bottom: parent.bottom
            shownWidth: content.width - x - 16
        }
        Row {
            id: zoomToolbar
            objectName: "zoomToolbar"
            x: 6
            z: 2
            anchors.bottom: parent.bottom
            height: 52
            topPadding: 4
            spacing: 4
            Repeater {
                model: page.vm.ZoomToolbarItemSource
                delegate: BarButton {
                    required property var model
                    item: model.item
                    run: function(item) { page.vm.ZoomToolbarSelectedItemCommand(item) }
                }
            }
        }

        // The edit panel of paths, under any open top-right panel.
        PathEditPanel {
            objectName: "pathEditPanel"
            anchors { right: parent.right; top: parent.top; bottom: filmStrip.top }
            width: 300
            visible: page.vm.CraftingSelectionState === UiEnums.CraftingSelectionEnum.Path && !rightPanel.visible
            vm: page.vm
        }
        // The edit panel of lettering, under any open top-right panel.
        LetteringEditPanel {
            objectName: "letteringEditPanel"
            anchors { right: parent.right; top: parent.top; bottom: filmStrip.top }
            width: 300
            visible: page.vm.CraftingSelectionState === UiEnums.CraftingSelectionEnum.Lettering && !rightPanel.visible
            vm: page.vm
            measurementUnits: page.vm.MeasurementUnits
        }

        // The edit panel of pictures, under any open top-right panel.
        ImageEditPanel {
            objectName: "imageEditPanel"
            anchors { right: parent.right; top: parent.top; bottom: filmStrip.top }
            width: 300
            visible: page.vm.CraftingSelectionState === UiEnums.CraftingSelectionEnum.Image && !rightPanel.visible
            vm: page.vm
        }

        // The tabbed panel of several elements, a group or an attached group; after
        // the single panels, whose items lookups by name should meet first.
        MultipleSelectionPanel {
            objectName: "multipleSelectionPanel"
            anchors { right: parent.right; top: parent.top; bottom: filmStrip.top }
            width: 300
            visible: page.vm.CraftingSelectionState === UiEnums.CraftingSelectionEnum.Multiple && !rightPanel.visible
            vm: page.vm
            measurementUnits: page.vm.MeasurementUnits
        }

        Rectangle {
            id: rightPanel
            objectName: "rightPanel"
            // Over the strip's row while the strip is folded.
            anchors { right: parent.right; top: parent.top; bottom: page.vm.ShowFilmStrip ? filmStrip.top : parent.bottom }
            width: 300
            visible: false
            opacity: 0
            color: Theme.EmbroideryPanelColor
            Label {
                objectName: "rightPanelTitle"
                anchors { left: parent.left; top: parent.top; margins: 16 }
                text: page.vm.SelectedTopRightItem ? page.vm.SelectedTopRightItem.TooltipText : ""
                color: Theme.PrimaryTextColor
                font.pixelSize: 18
            }
            NumberAnimation on opacity { id: panelIn; running: false; to: 1; duration: 150; easing.type: Easing.OutCubic }
            SequentialAnimation {
                id: panelOut
                NumberAnimation { target: rightPanel; property: "opacity"; to: 0; duration: 100; easing.type: Easing.OutCubic }
                PropertyAction { target: rightPanel; property: "visible"; value: false }
            }
        }

        // A tap beside the open flyout closes it.
        MouseArea {
            id: toolbarFlyoutDeactivator
            objectName: "toolbarFlyoutDeactivator"
            z: 1
            anchors.fill: parent
            visible: page.vm.SelectedToolbarItem !== null
            onClicked: page.vm.ToolbarSelectedItemCommand(null)
        }

        Rectangle {
            id: subMenu
            objectName: "subMenu"
            z: 3
            property point margin: Qt.point(0, 0)
            x: toolBar.x + toolBar.width + 8 + margin.x
            y: toolBar.y + margin.y + 16
            width: 260
            implicitHeight: 48 * (page.vm.SubMenuItemSource ? page.vm.SubMenuItemSource.count : 0)
            height: implicitHeight
            visible: false
            opacity: 0
            radius: 8
            color: Theme.EmbroideryPanelColor
            border.color: Theme.DividerColor
            Column {
                Repeater {
                    model: page.vm.SubMenuItemSource
                    delegate: Item {
                        id: entry
                        required property var model
                        objectName: "subMenuEntry_" + model.item.ItemClassID
                        width: subMenu.width
                        height: 48
                        opacity: model.item.ItemEnabled ? 1 : 0.4
                        Text {
                            id: entryGlyph
                            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                            font.family: Theme.fontFamily(Theme.FontIcons)
                            font.pixelSize: 28
                            color: entry.model.item.ItemColor
                            text: entry.model.item.ItemIcon
                        }
                        Text {
                            anchors { left: entryGlyph.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                            color: entry.model.item.ItemColor
                            text: entry.model.item.ItemText
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: entry.model.item.ItemEnabled
                            onClicked: page.vm.SubMenuItemCommand(entry.model.item)
                        }
                    }
                }
            }
            NumberAnimation on opacity { id: flyoutIn; running: false; to: 1; duration: 150; easing.type: Easing.InOutCubic }
            SequentialAnimation {
                id: flyoutOut
                NumberAnimation { target: subMenu; property: "opacity"; to: 0; duration: 100; easing.type: Easing.InOutCubic }
                PropertyAction { target: subMenu; property: "visible"; value: false }
                ScriptAction { script: page.deactivateToolbarItems() }
            }
        }
    }

    // The flyout follows the button whose flyout is open, the right panel the open top-right button.
    readonly property var selectedToolbarItem: page.vm.SelectedToolbarItem
    readonly property var selectedTopRightItem: page.vm.SelectedTopRightItem
    onSelectedToolbarItemChanged: {
        if (page.selectedToolbarItem) {
            if (!page.activateSelectedToolbarItem())
                return;
            flyoutOut.stop();
            subMenu.opacity = 0;
            subMenu.margin = Qt.point(0, 0);
            const margin = page.positionSubMenu(subMenu, toolBar, filmStrip, topLeftBar, content);
            if (margin !== undefined)
                subMenu.margin = margin;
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
