import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls
import Stitchwork.Editor

// The project page: the materials down the left, the chosen material laid out
// on its mat with the zoom bar over its bottom edge, the options beside it (or
// under it in a tall window), and Cancel and Next at the bottom right, all
// under the help overlay.
Rectangle {
    id: page
    objectName: "CraftingProject"
    required property CraftingProjectViewModel vm

    color: Theme.EmbroideryPanelColor

    // The reverse-cutting switch changed, by the user or by the view model.
    function switchFlipForReverseCuttingToggled() {
        if (page.vm)
            page.vm.OnFlipForReverseCuttingToggled();
    }

    Item {
        id: mainGrid
        objectName: "mainGrid"
        anchors { fill: parent; margins: 8 }

        // Header: the title centred between two 44-wide columns, the help switch in the right one.
        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 44
            AppLabel {
                objectName: "pageTitle"
                x: 44
                width: parent.width - 88
                height: 44
                styleClass: ["LabelPanelHeading"]
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
                elide: Text.ElideRight
                text: Tr.tr("crafting_project_output_panel_button_craft_project")
                HelpView.topic: "helpid_crafting_machine_craft_project_popup_header"
            }
            HelpSwitch {
                objectName: "helpSwitch"
                anchors { right: parent.right; top: parent.top }
                color: page.vm?.HelpButtonBackgroundColor ?? "transparent"
                iconColor: page.vm?.HelpButtonIconColor ?? Theme.PrimaryTextColor
                onToggled: page.vm?.ToggleHelpMode()
            }
        }

        Item {
            id: content
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: actions.top
                      topMargin: 24; bottomMargin: 24; leftMargin: 24; rightMargin: 24 }

            // The materials: a heading over a framed column of cells.
            Item {
                id: materialColumn
                width: 112
                height: parent.height
                AppLabel {
                    id: materialHeading
                    objectName: "materialHeading"
                    styleClass: ["LabelPanelSubHeading"]
                    text: Tr.tr("crafting_project_canvas_label_material")
                    HelpView.topic: "helpid_crafting_machine_craft_project_label_crafting_material"
                }
                Rectangle {
                    objectName: "materialFrame"
                    anchors { left: parent.left; right: parent.right; top: materialHeading.bottom; bottom: parent.bottom
                              topMargin: 24 }
                    radius: 6
                    color: "transparent"
                    border.color: Theme.EmbroideryHighlightColor
                    Flickable {
                        id: materialScroll
                        objectName: "materialScroll"
                        anchors { fill: parent; margins: 4 }
                        clip: true
                        contentHeight: materialList.height
                        boundsBehavior: Flickable.StopAtBounds
                        // The chosen material scrolled whole into view, the least way.
                        function showCell(cell) {
                            if (!cell)
                                return;
                            const top = cell.mapToItem(materialList, 0, 0).y;
                            const most = Math.max(0, contentHeight - height);
                            if (top < contentY)
                                contentY = Math.min(most, Math.max(0, top));
                            else if (top + cell.height > contentY + height)
                                contentY = Math.min(most, Math.max(0, top + cell.height - height));
                        }
                        onHeightChanged: Qt.callLater(materialScroll.showChosen)
                        function showChosen() {
                            for (let i = 0; i < materialCells.count; ++i) {
                                const cell = materialCells.itemAt(i);
                                if (cell && cell.item && cell.item.IsSelected)
                                    return showCell(cell);
                            }
                        }
                        Column {
                            id: materialList
                            objectName: "materialList"
                            HelpView.topic: "helpid_crafting_machine_craft_project_crafting_material_list_items"
                            Repeater {
                                id: materialCells
                                model: page.vm?.Materials ?? null
                                delegate: CraftingProjectMaterialCell {
                                    id: materialCell
                                    required property int index
                                    readonly property bool chosen: materialCell.item?.IsSelected ?? false
                                    objectName: "materialCell_" + index
                                    vm: page.vm
                                    onChosenChanged: if (chosen) Qt.callLater(materialScroll.showCell, materialCell)
                                    Component.onCompleted: if (chosen) Qt.callLater(materialScroll.showCell, materialCell)
                                }
                            }
                        }
                    }
                }
            }

            // Three equal rows and columns; the placement rule picks the cells.
            Item {
                id: workArea
                objectName: "workArea"
                x: 112 + 32
                width: parent.width - x
                height: parent.height

                readonly property real columnWidth: (width - 2 * 32) / 3
                readonly property real rowHeight: (height - 2 * 24) / 3
                property rect previewCell: ProjectPageLayout.previewCell(page.width, page.height)
                property rect settingsCell: ProjectPageLayout.settingsCell(page.width, page.height)
                function spanWidth(columns) { return columns * columnWidth + (columns - 1) * 32; }
                // Beside the preview the options take the width their choices'
                // words need on one line, up to half the area (beyond that they
                // wrap); the preview keeps the rest.
                readonly property bool optionsBeside: settingsCell.x > 0
                readonly property real optionsWidth: optionsBeside
                    ? Math.min(Math.max(spanWidth(settingsCell.width), options.neededWidth), width / 2)
                    : spanWidth(settingsCell.width)


                Item {
                    id: preview
                    objectName: "preview"
                    x: workArea.previewCell.x * (workArea.columnWidth + 32)
                    y: workArea.previewCell.y * (workArea.rowHeight + 24)
                    width: workArea.optionsBeside ? workArea.width - workArea.optionsWidth - 32
                                                  : workArea.spanWidth(workArea.previewCell.width)
                    height: workArea.previewCell.height * workArea.rowHeight + (workArea.previewCell.height - 1) * 24

                    Rectangle {
                        objectName: "matFrame"
                        anchors.fill: parent
                        radius: 12
                        color: Theme.EmbroideryPanelColor
                        clip: true
                        ProjectPreviewItem {
                            objectName: "canvasView"
                            anchors.fill: parent
                            viewModel: page.vm
                            HelpView.topic: "helpid_crafting_machine_craft_project_crafting_mat"
                        }
                    }
                    Rectangle {
                        objectName: "zoomBar"
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
                        width: Math.min(zoomRow.width + 8, parent.width)
                        height: zoomRow.height + 8
                        radius: 12
                        color: Theme.EmbroideryPanelColor
                        Flickable {
                            objectName: "zoomScroll"
                            anchors { fill: parent; margins: 4 }
                            clip: true
                            contentWidth: zoomRow.width
                            flickableDirection: Flickable.HorizontalFlick
                            boundsBehavior: Flickable.StopAtBounds
                            Row {
                                id: zoomRow
                                spacing: 4
                                Repeater {
                                    model: page.vm?.ZoomToolbarItemSource ?? null
                                    delegate: CraftingProjectZoomButton {
                                        vm: page.vm
                                    }
                                }
                            }
                        }
                    }
                }

                Flickable {
                    id: settings
                    objectName: "settings"
                    x: workArea.optionsBeside ? workArea.width - workArea.optionsWidth
                                              : workArea.settingsCell.x * (workArea.columnWidth + 32)
                    y: workArea.settingsCell.y * (workArea.rowHeight + 24)
                    width: workArea.optionsWidth
                    height: workArea.settingsCell.height * workArea.rowHeight + (workArea.settingsCell.height - 1) * 24
                    clip: true
                    contentHeight: options.height
                    boundsBehavior: Flickable.StopAtBounds
                    // A small window leaves the lower options below the column: the bar says so.
                    Controls.ScrollBar.vertical: Controls.ScrollBar {
                        objectName: "optionsScrollBar"
                        policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded
                    }
                    CraftingProjectOptionsPanel {
                        id: options
                        objectName: "optionsPanel"
                        width: settings.width
                        vm: page.vm
                        onFlipToggled: page.switchFlipForReverseCuttingToggled()
                    }
                }
            }
        }

        Row {
            id: actions
            objectName: "actionBar"
            anchors { right: parent.right; bottom: parent.bottom; rightMargin: 24; bottomMargin: 8 }
            height: 44
            spacing: 16
            AppButton {
                objectName: "cancelButton"
                width: 132
                height: 44
                styleClass: ["CancelButton"]
                text: Tr.tr("emb_btn_cancel")
                onClicked: page.vm?.CloseCraftingProject()
                HelpView.topic: "helpid_crafting_machine_craft_project_button_cancel"
            }
            AppButton {
                id: next
                objectName: "nextButton"
                width: 132
                height: 44
                styleClass: ["OKButton"]
                text: Tr.tr("emb_btn_next")
                enabled: page.vm?.CanSendToCutter ?? false
                onClicked: page.vm?.SendToCutter()
                HelpView.topic: "helpid_crafting_machine_craft_project_button_send_to_cutter"
                states: State {
                    when: !next.enabled
                    PropertyChanges {
                        target: next
                        backgroundColor: Theme.PanelButtonPressedInactiveBackground
                        textColor: Theme.PanelButtonInactiveText
                    }
                }
            }
        }
    }

    HelpView {
        objectName: "helpOverlay"
        anchors.fill: parent
        searchElement: mainGrid
        isInHelpMode: page.vm?.IsInHelpMode ?? false
        helpCommand: page.vm?.HelpCommandObject ?? null
    }
}
