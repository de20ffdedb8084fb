import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The rotation input: angles wrap into (-180, 180]; a value from outside is
// shown wrapped and offered unwrapped for editing.
Column {
    id: page

    property string lastCommit: "-"

    spacing: 14

    Repeater {
        model: [
            { "caption": "Rotation, Tenths", "precision": 1, "value": 45 },
            { "caption": "Set to 200, Tenths", "precision": 1, "value": 200 },
            { "caption": "Set to -180, Whole", "precision": 0, "value": -180 }
        ]
        Row {
            id: row
            required property var modelData
            spacing: 16
            AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.caption }
            AngleControl {
                value: row.modelData.value
                precision: row.modelData.precision
                onValueCommitted: page.lastCommit = value + "°"
            }
        }
    }
    AppLabel { text: "Last commit: " + page.lastCommit }
}
