import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The compact stepper: whole and tenth steps, one-sided limits (0 to 10),
// dividers coloured by borderColor. Its glyphs keep their fixed near-black.
Column {
    id: page

    property string lastCommit: "-"

    spacing: 14

    Repeater {
        model: [
            { "caption": "Whole, 0 to 10", "precision": 0, "value": 7, "border": false },
            { "caption": "Tenths, 0 to 10", "precision": 1, "value": 2.5, "border": false },
            { "caption": "Border colour", "precision": 0, "value": 1234, "border": true }
        ]
        Row {
            id: row
            required property var modelData
            spacing: 16
            AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.caption }
            Stepper {
                value: row.modelData.value
                precision: row.modelData.precision
                minimumValue: row.modelData.border ? -1e9 : 0
                maximumValue: row.modelData.border ? 1e9 : 10
                borderColor: row.modelData.border ? Theme.DividerColor : "transparent"
                onValueCommitted: page.lastCommit = row.modelData.caption + ": " + value
            }
        }
    }
    AppLabel { text: "Last commit: " + page.lastCommit }
}
