import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The drop-down picker: a selected entry, the title with nothing selected, a
// mixed selection, a long text cut in the middle, a larger font and a disabled
// one. (The gallery has no dialog service: a tap opens nothing here.)
Column {
    spacing: 14

    Repeater {
        model: [
            { "caption": "Selected", "selected": 1, "mixed": false, "enabled": true, "size": -1 },
            { "caption": "Nothing selected", "selected": -1, "mixed": false, "enabled": true, "size": -1 },
            { "caption": "Mixed values", "selected": 0, "mixed": true, "enabled": true, "size": -1 },
            { "caption": "Long text", "selected": 3, "mixed": false, "enabled": true, "size": -1 },
            { "caption": "Font size 20", "selected": 2, "mixed": false, "enabled": true, "size": 20 },
            { "caption": "Disabled", "selected": 1, "mixed": false, "enabled": false, "size": -1 }
        ]
        Row {
            id: row
            required property var modelData
            readonly property var entries: [
                { "Key": 2, "Text": "Cut" }, { "Key": 4, "Text": "Score" }, { "Key": 1, "Text": "Pen" },
                { "Key": 7, "Text": "Perforated cut along the outer edge of the design" }
            ]
            spacing: 16
            AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.caption }
            PickerEx {
                width: 240
                title: "Path type"
                displayMember: "Text"
                itemsSource: row.entries
                selectedItem: row.modelData.selected >= 0 ? row.entries[row.modelData.selected] : null
                hasMixedValues: row.modelData.mixed
                mixedValuesText: "Mixed"
                fontSize: row.modelData.size
                enabled: row.modelData.enabled
            }
        }
    }
}
