import QtQuick
import Stitchwork.Editor

// The 50-unit slot after the last tile: a drop here moves the dragged
// elements to the end of the design; a bar at its left edge marks it.
Item {
    id: slot
    required property FilmStripCraftingItem entry
    required property CraftingFilmstripBase strip
    width: 50
    height: parent ? parent.height : 0

    DropArea {
        anchors.fill: parent
        onEntered: slot.strip.vm.Filmstrip.OnFilmStripDragOver(slot.entry)
        onExited: slot.strip.vm.Filmstrip.OnFilmStripDragLeave(slot.entry)
        onDropped: slot.strip.vm.Filmstrip.OnFilmStripDrop(slot.entry)
    }
    CraftingFilmstripDropMarker { shown: slot.entry?.IsDragOver ?? false }
}
