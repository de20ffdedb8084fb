import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The number input with a fixed step: minus and plus move by stepValue,
// whatever the precision, clicked or held.
Column {
    id: page

    property string lastCommit: "-"

    spacing: 14

    Repeater {
        model: [
            { "caption": "Step 5", "step": 5, "precision": 0, "value": 20 },
            { "caption": "Step 0.25, Tenths", "step": 0.25, "precision": 1, "value": 1 },
            { "caption": "Step 100", "step": 100, "precision": 0, "value": 1000 }
        ]
        Row {
            id: row
            required property var modelData
            spacing: 16
            AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.caption }
            SteppedNumericControl {
                value: row.modelData.value
                stepValue: row.modelData.step
                precision: row.modelData.precision
                onValueCommitted: page.lastCommit = row.modelData.caption + ": " + value
            }
        }
    }
    AppLabel { text: "Last commit: " + page.lastCommit }
}
