import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The name of the selected machine, to change: Return drops trailing line
// breaks and presses OK, which renames; Cancel, Escape or a tap on the mask
// leaves it.
MachineDialogFrame {
    id: view
    cancelCode: 0
    okCode: 1

    AppLabel {
        objectName: "renameTitle"
        styleClass: ["LabelPanelSubHeadingT"]
        text: Tr.tr("common_label_name")
    }
    Item {
        width: 280
        height: 44 + 16
        CustomEntry {
            id: nameEntry
            objectName: "renameEntry"
            y: 16
            width: 280
            height: 44
            text: view.vm.MachineName
            onTextEdited: view.vm.MachineName = text
            onAccepted: {
                view.vm.MachineNameEditCompleted()
                view.vm.CloseRenameDialogCmd(view.okCode)
            }
            Keys.onEscapePressed: view.vm.CloseRenameDialogCmd(view.cancelCode)
            cornerRadius: 12
            borderWidth: 3
            borderColor: Theme.PanelButtonBorder
            backgroundColor: Theme.PanelTextboxBackground
            horizontalAlignment: TextInput.AlignLeft
            font.family: Theme.fontFamily("PoppinsLatinRegular")
            font.pixelSize: 14
            color: Theme.PrimaryTextColor
            // Built before the dialog is placed in the window, where keys held
            // elsewhere (the editor's canvas) would win: taken once it is there.
            Component.onCompleted: Qt.callLater(() => nameEntry.forceActiveFocus())
        }
    }
}
