import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Asks before the selected machine is deleted; OK deletes it.
MachineDialogFrame {
    cancelCode: -1
    okCode: 2

    AppLabel {
        objectName: "deleteQuestion"
        width: 280
        styleClass: ["LabelBody2T"]
        wrapMode: Text.WordWrap
        text: Tr.tr("crafting_newconnect_machine_delete_question")
    }
}
