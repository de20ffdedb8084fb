import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// An item's glyph in the icon font at 44, in a 44 x 44 cell.
AppLabel {
    property var item: null

    width: 44
    height: 44
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.family: Theme.fontFamily(Theme.FontIcons)
    font.pixelSize: 44
    text: item ? item.ItemIcon : ""
}
