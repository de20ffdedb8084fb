import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The tile every element template of the strip shows: a bordered card with
// the kind icon, the use icon (leaves), the number or a group's range, the
// thumbnail and the lock and eye column. A tap selects, a drag
// reorders, the 2-unit bar at the right edge marks a drop target. The
// templates differ only in the cell's width, the card's margins and what
// the first row shows.
Item {
    id: cell

    required property FilmStripCraftingItem entry
    required property CraftingFilmstripBase strip
    // Width of the cell and the card's margins (left, top, right, bottom).
    property real cellWidth: 104
    property var cardMargins: [4, 8, 4, 8]
    // A group's tile: the selector's glyph, the range of its leaves, no use icon.
    property bool groupTile: false

    readonly property FilmStripCraftingElement element: entry as FilmStripCraftingElement
    readonly property bool dragging: element !== null && element.IsDragging

    // An entry the view model already let go of shows nothing.
    visible: entry?.IsVisible ?? false
    width: (entry?.IsVisible ?? false) ? cellWidth : 0
    height: parent ? parent.height : 88

    // A toggle of the side column: the state's glyph, lit in the divider
    // colour while on.
    component Toggle: AppLabel {
        id: toggle
        property bool lit
        property string litGlyph
        property string plainGlyph
        property color plainColor
        signal tapped
        width: 16
        height: 16
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 16
        color: lit ? Theme.EmbroideryFilmstripDividerColor : plainColor
        text: lit ? litGlyph : plainGlyph
        MouseArea { anchors.fill: parent; onClicked: toggle.tapped() }
    }

    Item {
        id: tile
        objectName: "tile"
        x: cell.cardMargins[0]
        y: cell.cardMargins[1]
        width: cell.width - cell.cardMargins[0] - cell.cardMargins[2]
        height: cell.height - cell.cardMargins[1] - cell.cardMargins[3]

        AppFrame {
            id: card
            objectName: "card"
            anchors.fill: parent
            styleClass: ["EmbroideryPanel"]
            backgroundColor: cell.entry?.AreaBackgroundColor ?? "transparent"
            borderColor: Theme.ThreadItemBorderColor
            cornerRadius: 0
            leftPadding: 8
            topPadding: 4
            rightPadding: 8
            bottomPadding: 4

            contentItem: Item {
                id: grid
                // Columns "16,16,*,16" (groups "16,*,16") and rows "16,*", 4 apart.
                readonly property real sideX: width - 16
                readonly property real numberX: cell.groupTile ? 20 : 40

                FilmstripThumbnail {
                    objectName: "thumbnail"
                    y: 20
                    width: grid.sideX - 4
                    height: grid.height - 20
                    strip: cell.strip
                    entry: cell.entry
                }
                AppLabel {
                    objectName: "kindIcon"
                    width: 16
                    height: 16
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    color: cell.entry?.IconColor ?? "transparent"
                    text: cell.groupTile ? cell.entry?.CellFirstIcon ?? ""
                                         : Converters.craftingElementToIcon(cell.entry?.ElementType ?? -1)
                }
                AppLabel {
                    objectName: "actionIcon"
                    visible: !cell.groupTile
                    x: 20
                    width: 16
                    height: 16
                    opacity: 0.5
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    color: cell.entry?.IconColor ?? "transparent"
                    text: Converters.craftingElementToActionIcon(cell.entry?.PathSubType ?? -1)
                }
                AppLabel {
                    objectName: "numberLabel"
                    x: grid.numberX
                    y: -4
                    width: grid.width - grid.numberX
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignTop
                    font.family: Theme.fontFamily("PoppinsSemiBold")
                    font.weight: Theme.fontWeight("PoppinsSemiBold")
                    font.pixelSize: 16
                    color: cell.entry?.IconColor ?? "transparent"
                    text: cell.groupTile && cell.element
                          ? cell.element.SequenceNumber + "-" + cell.element.GroupLastSequence
                          : "" + (cell.entry?.SequenceNumber ?? "")
                }
            }
        }

        // Press and drag: the strip carries the drag on its own proxy, so the
        // drop areas see it pass while the entries scroll under it.
        MouseArea {
            id: tileArea
            objectName: "tileArea"
            anchors.fill: parent
            preventStealing: true
            drag.target: cell.strip.dragProxy
            drag.threshold: 6
            // The proxy stays under the pointer from the first move on.
            drag.smoothed: false
            onPressed: mouse => cell.strip.placeDragProxy(tileArea, mouse.x, mouse.y)
            onClicked: cell.strip.vm.Filmstrip.OnSelectFilmStripItem(cell.entry)
            onReleased: cell.strip.endDrag(cell.entry)
        }
        Connections {
            target: tileArea.drag
            function onActiveChanged() {
                if (tileArea.drag.active)
                    cell.strip.beginDrag(cell.entry);
            }
        }
        DropArea {
            anchors.fill: parent
            // The dragged tile refuses its own drop.
            enabled: !cell.dragging
            onEntered: cell.strip.vm.Filmstrip.OnFilmStripDragOver(cell.entry)
            onExited: cell.strip.vm.Filmstrip.OnFilmStripDragLeave(cell.entry)
            onDropped: cell.strip.vm.Filmstrip.OnFilmStripDrop(cell.entry)
        }
        // Lock and eye, 16 units each, from 4 above the second row; the third
        // row would hold the protection glyph, but no element can be protected.
        Column {
            x: card.leftPadding + grid.sideX
            y: card.topPadding + 16
            width: 16
            Toggle {
                objectName: "lockToggle"
                lit: cell.entry?.CraftingElementIsLocked ?? false
                litGlyph: "\uEA47"
                plainGlyph: "\uEA48"
                plainColor: cell.entry?.IconColor ?? "transparent"
                onTapped: cell.strip.vm.Filmstrip.OnLockFilmStripItem(cell.entry)
            }
            Toggle {
                objectName: "eyeToggle"
                lit: cell.entry?.CraftingElementIsHidden ?? false
                litGlyph: "\uEA46"
                plainGlyph: "\uEA45"
                plainColor: cell.entry?.IconColor ?? "transparent"
                onTapped: cell.strip.vm.Filmstrip.OnHiddenCommand(cell.entry)
            }
        }
    }

    CraftingFilmstripDropMarker {
        anchors.right: parent.right
        shown: cell.entry?.IsDragOver ?? false
    }
}
