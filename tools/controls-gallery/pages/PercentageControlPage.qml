import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The percentage input: the transform panel's range (1 to 1600), the default
// range, a coloured divider, and one that shows nothing until its first value.
// (The gallery has no dialog service: the preset button opens nothing here.)
Column {
    id: page

    property string lastCommit: "-"

    spacing: 14

    Repeater {
        model: [
            { "caption": "Width, 1 to 1600", "min": 1, "max": 1600, "value": 150, "border": false },
            { "caption": "Default range", "min": 0, "max": 400, "value": 12.5, "border": false },
            { "caption": "Border colour", "min": 0, "max": 400, "value": 100, "border": true },
            { "caption": "No value yet", "min": 0, "max": 400, "value": 0, "border": false }
        ]
        Row {
            id: row
            required property var modelData
            spacing: 16
            AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.caption }
            PercentageControl {
                width: 160
                minimumValue: row.modelData.min
                maximumValue: row.modelData.max
                value: row.modelData.value
                borderColor: row.modelData.border ? Theme.AccentColor : "transparent"
                onValueCommitted: page.lastCommit = row.modelData.caption + ": " + value
            }
        }
    }
    AppLabel { text: "Last commit: " + page.lastCommit }
}
