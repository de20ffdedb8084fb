import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The film strip until its full layout arrives: a frame with the show and
// hide labels, the icon entry, the entries in a horizontal view (one cell
// per element with its number, thumbnail, kind, eye and lock; headers open
// and close groups) and a spinner while the strip fills. Cells are dragged
// onto each other to reorder the design; the edges scroll while dragging.
CraftingFilmstripBase {
    id: strip
    objectName: "FilmStrip"
    required vm
    collection: collection
    height: 88
    clip: true

    // Width of the folded strip and of the shown one.
    readonly property real foldedWidth: 52
    property real shownWidth: 600
    width: foldedWidth

    CraftingElementToNameConverter { id: craftingElementTypeToName }

    // A cell's look: number, glyph, thumbnail, kind and icons.
    component ElementCell: Rectangle {
        id: cell
        required property FilmStripCraftingItem item
        property bool inGroup: false
        property bool isGroup: false
        // The thumbnail's own `strip` property would shadow the id.
        readonly property CraftingFilmstripBase stripView: strip
        readonly property FilmStripCraftingElement element: item as FilmStripCraftingElement
        objectName: "filmStripEntry_" + item?.Index
        visible: item?.IsVisible ?? false
        width: visible ? 76 : 0
        color: item?.IsDragOver ? Theme.AccentColor : "transparent"

        Rectangle {
            id: frame
            anchors { fill: parent; margins: 2; topMargin: cell.inGroup ? 6 : 2 }
            radius: 6
            color: cell.item?.AreaBackgroundColor ?? "transparent"
            border.color: cell.inGroup ? Theme.AccentColor : Theme.DividerColor
            opacity: cell.element && cell.element.IsDragging ? 0.5 : 1

            AppLabel {
                id: number
                anchors { left: parent.left; top: parent.top; leftMargin: 4; topMargin: 2 }
                styleClass: ["LabelCaption"]
                font.pixelSize: 11
                color: cell.item?.IconColor ?? "transparent"
                text: !cell.item ? "" : cell.isGroup ? cell.item.SequenceNumber + "–" + cell.element.GroupLastSequence
                                                     : cell.item.SequenceNumber
            }
            Text {
                anchors { right: parent.right; top: parent.top; rightMargin: 4; topMargin: 2 }
                visible: (cell.item?.CellFirstIcon ?? "").length > 0
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 14
                color: cell.item?.IconColor ?? "transparent"
                text: cell.item?.CellFirstIcon ?? ""
            }
            FilmstripThumbnail {
                id: thumbnail
                objectName: "thumbnail_" + cell.item?.Index
                anchors { horizontalCenter: parent.horizontalCenter; top: number.bottom }
                width: 40
                height: 34
                strip: cell.stripView
                entry: cell.item
            }
            AppLabel {
                anchors { horizontalCenter: parent.horizontalCenter; top: thumbnail.bottom }
                styleClass: ["LabelCaption"]
                font.pixelSize: 9
                color: cell.item?.IconColor ?? "transparent"
                text: craftingElementTypeToName.convert(cell.item?.ElementType)
            }
            Row {
                anchors { right: parent.right; bottom: parent.bottom; margins: 2 }
                Text {
                    objectName: "eye_" + cell.item?.Index
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 14
                    color: cell.item?.IconColor ?? "transparent"
                    text: cell.item?.CraftingElementIsHidden ? "\uEA46" : "\uEA45"
                    MouseArea { anchors.fill: parent; onClicked: cell.stripView.vm.OnHiddenCommand(cell.item) }
                }
                Text {
                    objectName: "lock_" + cell.item?.Index
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 14
                    color: cell.item?.IconColor ?? "transparent"
                    text: cell.item?.CraftingElementIsLocked ? "\uEA47" : "\uEA48"
                    MouseArea { anchors.fill: parent; onClicked: cell.stripView.vm.OnLockFilmStripItem(cell.item) }
                }
            }
        }

        // What a drag carries: the drop areas under it see it pass.
        Item {
            id: dragProxy
            width: 8
            height: 8
            Drag.hotSpot: Qt.point(4, 4)
            Drag.source: cell
        }
        MouseArea {
            id: dragArea
            objectName: "dragArea_" + cell.item?.Index
            anchors { fill: parent; bottomMargin: 20 }
            preventStealing: true
            drag.target: dragProxy
            drag.threshold: 6
            onPressed: mouse => { dragProxy.x = mouse.x - 4; dragProxy.y = mouse.y - 4 }
            onClicked: cell.stripView.vm.OnSelectFilmStripItem(cell.item)
            onReleased: {
                if (!dragProxy.Drag.active)
                    return;
                dragProxy.Drag.drop();
                dragProxy.Drag.active = false;
                cell.stripView.vm.OnFilmStripDragCompleted(cell.item);
            }
        }
        Connections {
            target: dragArea.drag
            function onActiveChanged() {
                if (dragArea.drag.active) {
                    cell.stripView.vm.OnFilmStripDragStarting(cell.item);
                    dragProxy.Drag.active = true;
                }
            }
        }
        DropArea {
            anchors.fill: parent
            onEntered: cell.stripView.vm.OnFilmStripDragOver(cell.item)
            onExited: cell.stripView.vm.OnFilmStripDragLeave(cell.item)
            onDropped: cell.stripView.vm.OnFilmStripDrop(cell.item)
        }
    }

    // The header before a group's run: a tap opens or closes the group.
    component HeaderCell: Rectangle {
        id: header
        required property FilmStripCraftingItem item
        readonly property CraftingFilmstripBase stripView: strip
        required property int index
        objectName: "filmStripHeader_" + index
        visible: item?.IsVisible ?? false
        width: visible ? 26 : 0
        radius: 6
        color: item?.IsDragOver ? Theme.AccentColor : (item?.AreaBackgroundColor ?? "transparent")
        Text {
            anchors.centerIn: parent
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 18
            color: header.item?.IconColor ?? "transparent"
            text: header.item?.CellFirstIcon ?? ""
        }
        MouseArea { anchors.fill: parent; onClicked: header.stripView.vm.OnSelectGroupItemCommand(header.item) }
        DropArea {
            anchors.fill: parent
            onEntered: header.stripView.vm.OnFilmStripDragOver(header.item)
            onExited: header.stripView.vm.OnFilmStripDragLeave(header.item)
            onDropped: header.stripView.vm.OnFilmStripDrop(header.item)
        }
    }

    // The places before the first and after the last element.
    component Placeholder: Rectangle {
        id: placeholder
        required property FilmStripCraftingItem item
        readonly property CraftingFilmstripBase stripView: strip
        width: 20
        color: item?.IsDragOver ? Theme.AccentColor : "transparent"
        DropArea {
            anchors.fill: parent
            onEntered: placeholder.stripView.vm.OnFilmStripDragOver(placeholder.item)
            onExited: placeholder.stripView.vm.OnFilmStripDragLeave(placeholder.item)
            onDropped: placeholder.stripView.vm.OnFilmStripDrop(placeholder.item)
        }
    }

    Rectangle {
        id: filmStripGrid
        objectName: "filmStripGrid"
        anchors.fill: parent
        radius: 8
        color: Theme.EmbroideryPanelColor
        border.color: Theme.DividerColor
    }

    // The icon entry: a drop here goes to the start; dragging over it scrolls back.
    Rectangle {
        id: icon
        objectName: "filmStripIcon"
        x: 4
        width: 44
        anchors { top: parent.top; bottom: parent.bottom; margins: 4 }
        radius: 6
        color: strip.vm.IconFilmStripItem.EmptyStartItem && strip.vm.IconFilmStripItem.EmptyStartItem.IsDragOver
               ? Theme.AccentColor : "transparent"
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 26
            color: Theme.PrimaryTextColor
            text: "\uE932"
        }
        Text {
            id: showFilmStrip
            objectName: "showFilmStrip"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
            visible: !strip.vm.ShowFilmStrip
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 22
            color: Theme.PrimaryTextColor
            text: "\uE931"
            MouseArea { anchors.fill: parent; onClicked: strip.vm.OnToggleShowFilmStrip() }
        }
        Text {
            id: hideFilmStrip
            objectName: "hideFilmStrip"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
            visible: strip.vm.ShowFilmStrip
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 22
            color: Theme.PrimaryTextColor
            text: "\uE930"
            MouseArea { anchors.fill: parent; onClicked: strip.vm.OnToggleShowFilmStrip() }
        }
        DropArea {
            anchors.fill: parent
            onEntered: strip.vm.OnFilmStripDragOverIcon(strip.vm.IconFilmStripItem)
            onExited: strip.vm.OnFilmStripDragLeaveIcon(strip.vm.IconFilmStripItem)
            onDropped: strip.vm.OnFilmStripDrop(strip.vm.IconFilmStripItem)
        }
    }

    ListView {
        id: collection
        objectName: "collection"
        anchors { left: icon.right; right: scrollRight.left; top: parent.top; bottom: parent.bottom; margins: 4 }
        visible: strip.width > strip.foldedWidth
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        model: strip.vm.FilmStrip
        // The template the selector named for the row.
        delegate: Item {
            id: row
            required property FilmStripCraftingItem item
            required property string template
            required property int index
            width: cell.item ? cell.item.width : 0
            height: ListView.view.height
            Loader {
                id: cell
                height: row.height
                sourceComponent: {
                    switch (row.template) {
                    case "ElementTemplate": return elementCell;
                    case "ElementInGroupTemplate":
                    case "ElementInGroupLastTemplate": return elementInGroupCell;
                    case "GroupElementTemplate": return groupCell;
                    case "SubGroupElementTemplate":
                    case "SubGroupElementLastTemplate": return subGroupCell;
                    case "GroupHeaderTemplate": return headerCell;
                    case "EmptyStartItemTemplate": return startCell;
                    case "EmptyEndItemTemplate": return endCell;
                    }
                    // An entry no template takes: an empty cell.
                    return null;
                }
            }
            Component { id: elementCell; ElementCell { item: row.item; height: row.height } }
            Component { id: elementInGroupCell; ElementCell { item: row.item; height: row.height; inGroup: true } }
            Component { id: groupCell; ElementCell { item: row.item; height: row.height; isGroup: true } }
            Component {
                id: subGroupCell
                ElementCell { item: row.item; height: row.height; isGroup: true; inGroup: true }
            }
            Component { id: headerCell; HeaderCell { item: row.item; index: row.index; height: row.height } }
            Component { id: startCell; Placeholder { objectName: "filmStripStart"; item: row.item; height: row.height } }
            Component { id: endCell; Placeholder { objectName: "filmStripEnd"; item: row.item; height: row.height } }
        }
    }

    BusyIndicator {
        objectName: "filmStripSpinner"
        anchors.centerIn: collection
        width: 40
        height: 40
        running: strip.vm.IsFilmstripSpinnerVisible
        visible: running
    }

    // Dragging over the end scrolls towards it.
    Item {
        id: scrollRight
        objectName: "filmStripScrollRight"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: strip.width > strip.foldedWidth ? 24 : 0
        DropArea {
            anchors.fill: parent
            onEntered: strip.vm.OnScrollRight()
            onExited: strip.vm.OnStopScroll()
        }
    }

    // Shown: full width now and the entries 250 ms later; folded: back to the icon.
    NumberAnimation { id: unfold; target: strip; property: "width"; duration: 250; easing.type: Easing.InOutCubic }
    NumberAnimation { id: fold; target: strip; property: "width"; duration: 200; easing.type: Easing.InOutCubic }
    Timer {
        id: refresh
        objectName: "filmStripRefresh"
        interval: 250
        onTriggered: strip.vm.Update_PopulateFilmstrip_SaveKYX()
    }
    readonly property bool shown: strip.vm.ShowFilmStrip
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
