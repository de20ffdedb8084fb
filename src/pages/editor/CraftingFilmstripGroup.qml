import QtQuick

// A closed top-level group: its leaves' range and a thumbnail of all of them;
// the kind glyph is the selector's, which it leaves unset for such a group.
CraftingFilmstripCell {
    cellWidth: 102
    cardMargins: [0, 8, 4, 8]
    groupTile: true
}
