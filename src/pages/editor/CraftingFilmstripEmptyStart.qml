import QtQuick
import Stitchwork.Editor

// The place before the first element: 2 units, lit while a tile hovers over
// the strip's icon, which takes the drop for it.
Item {
    required property FilmStripCraftingItem entry
    required property CraftingFilmstripBase strip
    width: 2
    height: parent ? parent.height : 0

    CraftingFilmstripDropMarker { shown: parent.entry?.IsDragOver ?? false }
}
