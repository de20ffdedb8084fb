import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The length input in millimetres and in inches, at both precisions; the
// switch moves every input to the other unit at once, without committing.
Column {
    id: page

    property int units: 0
    property string lastCommit: "-"

    spacing: 14

    AppSwitch {
        objectName: "inches"
        text: "Inches"
        onToggled: page.units = checked ? 1 : 0
    }

    Repeater {
        model: [
            { "caption": "Metric, Whole", "units": 0, "precision": 0, "value": 150 },
            { "caption": "Metric, Tenths", "units": 0, "precision": 1, "value": 12.34 },
            { "caption": "Imperial, Whole", "units": 1, "precision": 0, "value": 25.4 },
            { "caption": "Imperial, Tenths", "units": 1, "precision": 1, "value": 50.8 },
            { "caption": "Follows the switch", "units": -1, "precision": 1, "value": 300 }
        ]
        Row {
            id: row
            required property var modelData
            spacing: 16
            AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.caption }
            MeasurementControl {
                value: row.modelData.value
                precision: row.modelData.precision
                measurementUnits: row.modelData.units < 0 ? page.units : row.modelData.units
                useUnitsConverters: true
                minimumValue: 1
                maximumValue: 3000
                onValueCommitted: page.lastCommit = row.modelData.caption + ": " + value + " mm"
            }
        }
    }
    AppLabel { text: "Last commit: " + page.lastCommit }
}
