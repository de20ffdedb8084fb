import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The question before the open project is left: go on without saving, save,
// save under a new name, or stay. Only its buttons close it. The panel keeps
// the colour of the theme it opened in.
AppFrame {
    id: dialog

    required property CloseDocumentModalViewModel vm
    property bool closeOnBackdropTap: false

    leftPadding: 32
    topPadding: 32
    rightPadding: 32
    bottomPadding: 16
    cornerRadius: 25

    Component.onCompleted: backgroundColor = Theme.EmbroideryPanelColor

    Column {
        id: column
        spacing: 6

        // The heading is the same English sentence in every language.
        AppLabel {
            objectName: "closeDocumentMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 32
            styleClass: ["LabelPanelHeading"]
            text: "Do you want to save your changes?"
        }
        // Four answers, all as wide as the widest.
        Column {
            id: buttons
            readonly property real buttonWidth: Math.max(withoutSaving.implicitWidth, save.implicitWidth,
                                                         saveAs.implicitWidth, cancel.implicitWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 32
            spacing: 16

            AppButton {
                id: withoutSaving
                objectName: "closeDocumentWithoutSaving"
                width: buttons.buttonWidth
                styleClass: ["CancelButton"]
                text: Tr.tr("crafting_machine_canvas_close_popup_continue_without_saving")
                onClicked: if (dialog.vm) dialog.vm.BtnCloseWithoutSaving.execute()
            }
            AppButton {
                id: save
                objectName: "closeDocumentSave"
                width: buttons.buttonWidth
                styleClass: ["CancelButton"]
                text: Tr.tr("crafting_machine_canvas_close_popup_save")
                onClicked: if (dialog.vm) dialog.vm.BtnSave.execute()
            }
            AppButton {
                id: saveAs
                objectName: "closeDocumentSaveWithNewName"
                width: buttons.buttonWidth
                styleClass: ["CancelButton"]
                text: Tr.tr("crafting_machine_canvas_close_popup_save_as")
                onClicked: if (dialog.vm) dialog.vm.BtnSaveWithNewName.execute()
            }
            AppButton {
                id: cancel
                objectName: "closeDocumentCancel"
                width: buttons.buttonWidth
                styleClass: ["CancelButton"]
                text: Tr.tr("crafting_machine_canvas_close_popup_cancel")
                onClicked: if (dialog.vm) dialog.vm.BtnCancel.execute()
            }
        }
    }
}
