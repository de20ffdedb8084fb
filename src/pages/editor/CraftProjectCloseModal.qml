import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The warning before the window closes while a project is prepared or cut:
// Yes quits, No stays. Only its buttons close it. 320 x 257, taller only
// where its texts need more; the panel keeps the colour of the theme it
// opened in.
AppFrame {
    id: dialog

    required property CloseDocumentModalViewModel vm
    property bool closeOnBackdropTap: false

    width: 320
    implicitHeight: Math.max(257, column.implicitHeight + topPadding + bottomPadding)
    leftPadding: 32
    topPadding: 32
    rightPadding: 32
    bottomPadding: 16
    cornerRadius: 25

    Component.onCompleted: backgroundColor = Theme.EmbroideryPanelColor

    Column {
        id: column
        width: dialog.availableWidth
        height: dialog.availableHeight
        spacing: 32

        AppLabel {
            objectName: "closeProjectTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            styleClass: ["LabelPanelHeading"]
            text: Tr.tr("common_dialog_title_warning")
        }
        AppLabel {
            objectName: "closeProjectMessage"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_project_close_message")
        }
        Column {
            width: column.width
            spacing: 16

            AppButton {
                objectName: "closeProjectYes"
                width: parent.width
                styleClass: ["CancelButton"]
                text: Tr.tr("common_btn_yes")
                onClicked: if (dialog.vm) dialog.vm.BtnOk.execute()
            }
            AppButton {
                objectName: "closeProjectNo"
                width: parent.width
                styleClass: ["OKButton"]
                text: Tr.tr("common_btn_no")
                onClicked: if (dialog.vm) dialog.vm.BtnCancel.execute()
            }
        }
    }
}
