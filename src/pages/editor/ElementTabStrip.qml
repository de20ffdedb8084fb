import QtQuick
import QtQuick.Layouts
import Stitchwork.Shell

// The tab strip of an element's edit panel: glyph tabs of equal width on the
// menu-button tile. Each host groups its own tabs, so a choice in one strip
// leaves every other strip as it was.
Rectangle {
    id: strip
    default property alias tabs: row.data

    height: 44
    radius: 12
    color: Theme.EmbroideryMenuButtonColor

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 0
    }
}
