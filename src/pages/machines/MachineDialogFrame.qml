import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The frame of the machine dialogs: a panel with 16 corners, its content
// padded 32, 32, 32, 16, then Cancel and OK at the right. Both buttons close
// the dialog through the view model with their code.
AppFrame {
    id: dialog
    required property ManageMachinesViewModel vm
    property int cancelCode
    property int okCode
    default property alias content: body.data

    styleClass: ["EmbroideryPanel"]
    cornerRadius: 16
    padding: 0
    implicitWidth: mainStack.implicitWidth
    implicitHeight: mainStack.implicitHeight

    Column {
        id: mainStack
        objectName: "mainStack"
        padding: 32
        bottomPadding: 16
        spacing: 0

        Column {
            id: body
            spacing: 0
        }
    Row {
        x: mainStack.width - mainStack.rightPadding - width
        topPadding: 32
        spacing: 16
        AppButton {
            objectName: "dialogCancel"
            width: 132
            height: 42
            styleClass: ["CancelButton"]
            text: Tr.tr("emb_btn_cancel")
            onClicked: dialog.vm.CloseRenameDialogCmd(dialog.cancelCode)
            HelpView.topic: "helpid_crafting_font_dialog_btn_cancel"
            HelpView.hint: "Cancel"
        }
        AppButton {
            objectName: "dialogOk"
            width: 132
            height: 42
            styleClass: ["OKButton"]
            text: Tr.tr("emb_btn_ok")
            onClicked: dialog.vm.CloseRenameDialogCmd(dialog.okCode)
            HelpView.topic: "helpid_crafting_font_dialog_btn_ok"
            HelpView.hint: "OK"
        }
    }
    }
}
