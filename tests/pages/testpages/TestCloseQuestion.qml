import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.TestPages

// A stand-in layout for the close questions: one button per answer.
Rectangle {
    id: dialog
    required property CloseQuestionStandIn vm
    implicitWidth: 420
    implicitHeight: 200
    radius: 16
    color: Theme.PanelButtonBackground
    Column {
        anchors.centerIn: parent
        spacing: 16
        Text { objectName: "closeTitle"; text: dialog.vm.title; color: Theme.PrimaryTextColor; font.pixelSize: 18 }
        Flow {
            width: 380
            spacing: 8
            Repeater {
                model: ["None", "Save", "CloseWithoutSaving", "SaveWithNewName", "Close"]
                delegate: Button {
                    required property string modelData
                    required property int index
                    objectName: "answer" + modelData
                    text: modelData
                    onClicked: dialog.vm.answer(index)
                }
            }
        }
    }
}
