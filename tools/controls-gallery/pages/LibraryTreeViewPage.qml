import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The category tree as the library page's left panel holds it: scrolling in a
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
            LibraryTreeView {
                objectName: "galleryCategoryTree"
                width: parent.width
                node: trees.categories
                selectCommand: trees.select
            }
        }
    }
    AppLabel {
        text: "Selected: " + (trees.selected || "none")
    }
}
