import QtQuick
import QtQuick.Controls
import QtQml.Models
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The layer strip along the editor's bottom: the strip's icon (a drop there
// goes before the first element), the show button, every entry of the design
// in one scrolling row, the hide button (a tile held over it scrolls toward
// the end), a spinner while the row fills and the help overlay over it all.
// Each entry is drawn by the template the selector named for it.
CraftingFilmstripBase {
    id: strip
    objectName: "FilmStrip"
    required vm
    collection: collection
    height: 88

    // Width of the folded strip and of the shown one.
    // Folded it still holds the icon and the show button beside it.
    readonly property real foldedWidth: 92
    property real shownWidth: 600
    width: foldedWidth

    CraftingElementToNameConverter { id: craftingElementTypeToName }

    // The file of each template the selector names.
    readonly property var templateFiles: ({
        "ElementTemplate": "CraftingFilmstripElement.qml",
        "ElementInGroupTemplate": "CraftingFilmstripElementInGroup.qml",
        "ElementInGroupLastTemplate": "CraftingFilmstripElementInGroupLast.qml",
        "GroupElementTemplate": "CraftingFilmstripGroup.qml",
        "SubGroupElementTemplate": "CraftingFilmstripSubGroupElement.qml",
        "SubGroupElementLastTemplate": "CraftingFilmstripSubGroupLastElement.qml",
        "GroupHeaderTemplate": "CraftingFilmstripGroupHeader.qml",
        "EmptyStartItemTemplate": "CraftingFilmstripEmptyStart.qml",
        "EmptyEndItemTemplate": "CraftingFilmstripEmptyEnd.qml"
    })

    // What a dragged tile carries: one proxy of the strip's, so it stays under
    // the pointer while the row scrolls beneath it.
    readonly property Item dragProxy: proxy
    function placeDragProxy(item, x, y) {
        const p = item.mapToItem(strip, x, y);
        proxy.x = p.x - proxy.width / 2;
        proxy.y = p.y - proxy.height / 2;
    }
    function beginDrag(entry) {
        strip.vm.Filmstrip.OnFilmStripDragStarting(entry);
        proxy.Drag.active = true;
    }
    function endDrag(entry) {
        if (!proxy.Drag.active)
            return;
        proxy.Drag.drop();
        proxy.Drag.active = false;
        strip.vm.Filmstrip.OnFilmStripDragCompleted(entry);
    }

    Rectangle {
        objectName: "stripBackground"
        width: strip.width
        height: strip.height
        radius: 12
        color: Theme.EmbroideryPanelColor
        border.color: Theme.DividerColor
    }

    // The bar: columns 44, the show button's, the rest, 44.
    Item {
        id: filmStripGrid
        objectName: "filmStripGrid"
        width: strip.width
        height: strip.height

        Item {
            id: icon
            objectName: "filmStripIcon"
            width: 44
            height: parent.height
            AppLabel {
                x: 4
                width: 44
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                color: Theme.PrimaryTextColor
                text: "\uE932"
                HelpView.topic: "helpid_crafting_machine_canvas_filmstrip_area"
            }
            DropArea {
                anchors.fill: parent
                onEntered: strip.vm.Filmstrip.OnFilmStripDragOverIcon(strip.vm.Filmstrip.IconFilmStripItem)
                onExited: strip.vm.Filmstrip.OnFilmStripDragLeaveIcon(strip.vm.Filmstrip.IconFilmStripItem)
                onDropped: strip.vm.Filmstrip.OnFilmStripDrop(strip.vm.Filmstrip.IconFilmStripItem)
            }
        }

        AppLabel {
            id: showFilmStrip
            objectName: "showFilmStrip"
            x: 44
            width: visible ? 44 : 0
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            visible: !strip.vm.Filmstrip.ShowFilmStrip
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            text: "\uE931"
            HelpView.topic: "helpid_crafting_machine_canvas_open_filmstrip_button"
            MouseArea { anchors.fill: parent; onClicked: strip.vm.Filmstrip.OnToggleShowFilmStrip() }
        }

        // Only the cells in view (and a short margin) exist: a fill of
        // thousands of entries adds rows past the edge without building cells.
        // A cell whose tile is being dragged stays while the row scrolls it out,
        // so its press and drag carry on to the drop.
        ListView {
            id: collection
            objectName: "collection"
            x: showFilmStrip.x + showFilmStrip.width
            width: Math.max(0, hideFilmStrip.x - x)
            height: parent.height
            visible: strip.vm.Filmstrip.ShowFilmStrip
            clip: true
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: -1
            keyNavigationEnabled: false
            HelpView.topic: "helpid_crafting_machine_canvas_filmstrip_area"
            model: DelegateModel {
                // Appends far past the shown part reach the view in batches.
                model: FilmStripRows {
                    source: strip.vm.Filmstrip.FilmStrip
                    holding: collection.contentX + 2 * collection.width < collection.contentWidth
                }
                // An entry no template takes stays an empty cell.
                delegate: Loader {
                    id: row
                    objectName: "filmStripRow_" + index
                    height: collection.height
                    DelegateModel.inPersistedItems: row.item !== null && row.item.dragging === true
                    Component.onCompleted: {
                        const file = strip.templateFiles[model.template];
                        if (file)
                            setSource(file, { "entry": model.item, "strip": strip });
                    }
                }
            }
        }

        AppLabel {
            id: hideFilmStrip
            objectName: "hideFilmStrip"
            x: parent.width - 44
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            visible: !showFilmStrip.visible
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            text: "\uE930"
            HelpView.topic: "helpid_crafting_machine_canvas_close_filmstrip_button"
            MouseArea { anchors.fill: parent; onClicked: strip.vm.Filmstrip.OnToggleShowFilmStrip() }
            // Held over it, a tile scrolls the row toward the end.
            DropArea {
                anchors.fill: parent
                onEntered: strip.vm.Filmstrip.OnScrollRight()
                onExited: strip.vm.Filmstrip.OnStopScroll()
            }
        }

        Item {
            objectName: "filmStripBusy"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80
            height: parent.height
            visible: strip.vm.Filmstrip.IsFilmstripSpinnerVisible
            // A fill of thousands of entries lasts minutes: the dots step a
            // few times a second instead of turning every frame, since each
            // frame redraws the whole window.
            BusyIndicator {
                id: spinner
                objectName: "filmStripSpinner"
                anchors.centerIn: parent
                width: 80
                height: 80
                running: strip.vm.Filmstrip.IsFilmstripSpinnerVisible
                visible: running
                property int step: 0
                contentItem: Item {
                    Repeater {
                        model: 8
                        Rectangle {
                            required property int index
                            readonly property real angle: index * Math.PI / 4
                            width: 10
                            height: 10
                            radius: 5
                            x: spinner.availableWidth / 2 + 28 * Math.sin(angle) - 5
                            y: spinner.availableHeight / 2 - 28 * Math.cos(angle) - 5
                            color: Theme.PrimaryTextColor
                            opacity: 1 - ((spinner.step - index + 8) % 8) / 9
                        }
                    }
                }
                Timer {
                    interval: 250
                    repeat: true
                    running: spinner.running
                    onTriggered: spinner.step = (spinner.step + 1) % 8
                }
            }
        }
    }

    Item {
        id: proxy
        objectName: "filmStripDragProxy"
        width: 8
        height: 8
        Drag.hotSpot: Qt.point(4, 4)
    }

    HelpView {
        objectName: "filmStripHelp"
        anchors.fill: filmStripGrid
        searchElement: filmStripGrid
        isInHelpMode: strip.vm.Toolbars.IsHelpModeActivated
        helpCommand: strip.vm.Toolbars.HelpCommandObject
    }

    // Shown: full width now and the entries 250 ms later; folded: back to the icon.
    NumberAnimation { id: unfold; target: strip; property: "width"; duration: 250; easing.type: Easing.InOutCubic }
    NumberAnimation { id: fold; target: strip; property: "width"; duration: 200; easing.type: Easing.InOutCubic }
    Timer {
        id: refresh
        objectName: "filmStripRefresh"
        interval: 250
        // Showing the strip is no edit: it fills, and writes no working copy.
        onTriggered: strip.vm.Filmstrip.PopulateFilmstripOnly()
    }
    readonly property bool shown: strip.vm.Filmstrip.ShowFilmStrip
    onShownChanged: {
        if (strip.shown) {
            fold.stop();
            refresh.restart();
            unfold.to = strip.shownWidth;
            unfold.restart();
        } else {
            unfold.stop();
            fold.to = strip.foldedWidth;
            fold.restart();
        }
    }
    onShownWidthChanged: if (strip.shown && !unfold.running) strip.width = strip.shownWidth
}
