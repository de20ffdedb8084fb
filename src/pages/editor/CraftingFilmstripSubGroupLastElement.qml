import QtQuick

// A group that is the last child of an open group: as the sub-group tile,
// closing the band as the last leaf does.
CraftingFilmstripCell {
    cellWidth: 102
    cardMargins: [0, 8, 4, 8]
    groupTile: true
}
