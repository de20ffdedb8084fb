import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The album tree as the vault page's left panel holds it: scrolling in a
// panel, a tap on a row marking it active.
Row {
    spacing: 24

    Rectangle {
        width: 360
        height: 560
        color: Theme.EmbroideryPanelColor
        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth
            AppTreeView {
                objectName: "galleryAlbumTree"
                width: parent.width
                node: trees.albums
                selectCommand: trees.select
            }
        }
    }
    AppLabel {
        text: "Selected: " + (trees.selected || "none")
    }
}
