import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The 2-unit bar in "FilmstripDragColor" that marks where a dragged tile
// would land, as tall as its cell.
AppBox {
    property bool shown
    objectName: "dropMarker"
    visible: shown
    width: 2
    height: parent ? parent.height : 0
    color: Theme.FilmstripDragColor
}
