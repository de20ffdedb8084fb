import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Editor

// The question before the open project is left: save it, save it under a new
// name, go on without saving, or stay.
Rectangle {
    id: dialog
    required property CloseDocumentModalViewModel vm
    implicitWidth: 460
    implicitHeight: column.implicitHeight + 48
    radius: 16
    color: Theme.PanelBackground

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 20
        Text {
            objectName: "closeDocumentMessage"
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: Tr.tr("crafting_project_close_message")
            color: Theme.PrimaryTextColor
            font.pixelSize: 18
        }
        Column {
            width: parent.width
            spacing: 8
            Button {
                objectName: "closeDocumentSave"
                width: parent.width
                text: Tr.tr("crafting_machine_canvas_close_popup_save")
                onClicked: dialog.vm.BtnSave.execute()
            }
            Button {
                objectName: "closeDocumentSaveWithNewName"
                width: parent.width
                text: Tr.tr("crafting_machine_canvas_close_popup_save_as")
                onClicked: dialog.vm.BtnSaveWithNewName.execute()
            }
            Button {
                objectName: "closeDocumentWithoutSaving"
                width: parent.width
                text: Tr.tr("crafting_machine_canvas_close_popup_continue_without_saving")
                onClicked: dialog.vm.BtnCloseWithoutSaving.execute()
            }
            Button {
                objectName: "closeDocumentCancel"
                width: parent.width
                text: Tr.tr("crafting_machine_canvas_close_popup_cancel")
                onClicked: dialog.vm.BtnCancel.execute()
            }
        }
    }
}
