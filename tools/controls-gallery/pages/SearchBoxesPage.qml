import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The search boxes: empty (placeholder, no clear glyph), filled (clear glyph),
// and the closable field empty and filled.
Column {
    spacing: 14

    Repeater {
        model: [
            { "caption": "Search box", "closable": false, "value": "" },
            { "caption": "Search box, filled", "closable": false, "value": "Vinyl" },
            { "caption": "Closable field", "closable": true, "value": "" },
            { "caption": "Closable, filled", "closable": true, "value": "Birthday card" }
        ]
        Row {
            id: row
            required property var modelData
            spacing: 16
            AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.caption }
            Loader {
                sourceComponent: row.modelData.closable ? closable : search
            }
            Component {
                id: search
                SearchText { width: 320; value: row.modelData.value }
            }
            Component {
                id: closable
                SearchEntryView { width: 320; value: row.modelData.value }
            }
        }
    }
}
