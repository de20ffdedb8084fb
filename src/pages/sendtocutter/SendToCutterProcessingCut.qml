import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The cutting step: how much of the pass is cut, and Start, Pause or Resume.
Item {
    id: view
    required property QtObject vm

    // Changes arrive by name, as the view model announces them.
    Connections {
        target: view.vm
        function onPropertyRaised(name) {
            if (name === "ProcessingProgressValue")
                ring.advance(view.vm.ProcessingProgressValue)
            if (name === "AllProgressToZero")
                ring.reset()
        }
    }

    // Rows "*,44": the ring and its button in the middle of the first.
    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom; bottomMargin: 44 }
        Column {
            anchors.centerIn: parent
            spacing: 24
            Item {
                width: Math.max(320, startPauseResume.width)
                height: 320 + 128
                ProgressRingWithValue {
                    id: ring
                    anchors.horizontalCenter: parent.horizontalCenter
                    ringName: "CircularProgressBarView"
                    numberName: "processingValue"
                    width: 320
                    height: 320
                    value: view.vm.ProcessingProgressValue
                }
                AppButton {
                    id: startPauseResume
                    objectName: "startPauseResume"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 320 + 64
                    text: view.vm.StartButtonText
                    enabled: view.vm.IsStartPauseResumeButtonEnabled
                    onClicked: {
                        const command = view.vm.StartPauseResumeCommand
                        if (command.canExecute(null))
                            command.execute(null)
                    }
                    font.family: Theme.fontFamily("PoppinsSemiBold")
                    font.weight: Theme.fontWeight("PoppinsSemiBold")
                    font.pixelSize: 22
                    leftPadding: 48
                    rightPadding: 48
                    topPadding: 12
                    bottomPadding: 12
                    // Greyed while a request it sent is under way.
                    textColor: enabled ? Theme.EmbroideryHighlightTextColor : Theme.PanelButtonInactiveText
                    backgroundColor: enabled ? Theme.EmbroideryHighlightColor : Theme.PanelButtonInactiveBackground
                    borderColor: enabled ? "transparent" : Theme.PanelButtonInactiveBorder
                    borderWidth: enabled ? 0 : 1
                }
            }
        }
    }
}
