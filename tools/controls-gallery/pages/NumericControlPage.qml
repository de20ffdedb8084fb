import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The plain number input as the lettering panel and the send dialog place it:
// size, gap and line height, force and speed, mixed values, a border colour.
// Each commit is listed below the inputs.
Column {
    id: page

    property string lastCommit: "-"

    spacing: 14

    component Labelled: Row {
        property alias text: caption.text
        default property alias content: holder.data
        spacing: 16
        AppLabel { id: caption; width: 150; anchors.verticalCenter: parent.verticalCenter }
        Item { id: holder; width: 178; height: 44 }
    }

    Labelled {
        text: "Size 8-2000, Whole"
        NumericControl { value: 24; minimumValue: 8; maximumValue: 2000
                         onValueCommitted: page.lastCommit = "size " + value }
    }
    Labelled {
        text: "Gap -99..99"
        NumericControl { value: -4; minimumValue: -99; maximumValue: 99
                         onValueCommitted: page.lastCommit = "gap " + value }
    }
    Labelled {
        text: "Line height, Tenths"
        NumericControl { value: 1.2; minimumValue: 0.1; maximumValue: 3; precision: 1
                         onValueCommitted: page.lastCommit = "line height " + value }
    }
    Labelled {
        text: "Force (steps 10)"
        NumericControl { value: 20; minimumValue: 1; maximumValue: 31; controlType: "Force"
                         onValueCommitted: page.lastCommit = "force " + value }
    }
    Labelled {
        text: "Speed (steps 50)"
        NumericControl { value: 1250; minimumValue: 50; maximumValue: 2000; controlType: "Speed"
                         onValueCommitted: page.lastCommit = "speed " + value }
    }
    Labelled {
        text: "Mixed values"
        NumericControl { value: 12; hasMixedValues: true }
    }
    Labelled {
        text: "Border colour"
        NumericControl { value: 7; borderColor: Theme.AccentColor }
    }
    AppLabel { text: "Last commit: " + page.lastCommit }
}
