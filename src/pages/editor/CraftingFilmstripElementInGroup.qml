import QtQuick

// A member of an open group that is not its last child: 98 units, the card
// flush left and one unit into the next cell, so the members read as a band.
CraftingFilmstripCell {
    cellWidth: 98
    cardMargins: [0, 8, -1, 8]
}
