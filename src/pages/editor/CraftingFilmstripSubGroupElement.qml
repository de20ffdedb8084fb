import QtQuick

// A group inside an open group, not its last child: a full-height card with
// the group or attached glyph and the range of its leaves.
CraftingFilmstripCell {
    cellWidth: 98
    cardMargins: [0, 0, 0, 0]
    groupTile: true
}
