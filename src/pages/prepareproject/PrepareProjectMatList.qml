import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The mats that fit the machine, one row each (it does not scroll: five at
// most); when none fits, the note saying so instead.
Column {
    id: mats

    property PrepareProjectViewModel vm
    // The help topic of each row, when the whole row has one.
    property string rowTopic

    spacing: 4

    AppLabel {
        objectName: "noMatForMachine"
        width: mats.width
        visible: text.length > 0
        styleClass: ["LabelBody2T"]
        wrapMode: Text.WordWrap
        text: mats.vm?.NoMatForMachineText ?? ""
    }
    Repeater {
        model: mats.vm?.CraftingMatItems ?? null
        delegate: PrepareProjectMatRow {
            required property int index
            objectName: "mat_" + index
            width: mats.width
            vm: mats.vm
            HelpView.topic: mats.rowTopic
        }
    }
}
