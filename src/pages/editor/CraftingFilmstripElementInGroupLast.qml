import QtQuick

// The last leaf of an open group: 102 units, the card closing the band with
// 4 units to spare on its right.
CraftingFilmstripCell {
    cellWidth: 102
    cardMargins: [0, 8, 4, 8]
}
