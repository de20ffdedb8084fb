import QtQuick
import Stitchwork.Shell

// The sending step: how much of the plot has reached the cutter.
Item {
    id: view
    required property QtObject vm

    // Changes arrive by name, as the view model announces them.
    Connections {
        target: view.vm
        function onPropertyRaised(name) {
            if (name === "SendingProgressValue")
                ring.advance(view.vm.SendingProgressValue)
            if (name === "AllProgressToZero")
                ring.reset()
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 24
        // Rows "320,128": the second stays empty here.
        Item {
            width: 320
            height: 320 + 128
            ProgressRingWithValue {
                id: ring
                ringName: "ProgressBarProcessing"
                numberName: "sendingValue"
                width: 320
                height: 320
                value: view.vm.SendingProgressValue
            }
        }
    }
}
