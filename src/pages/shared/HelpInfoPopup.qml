import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Shown once, when the editor first opens: how tool help works, the help
// glyph drawn large, and OK. Only OK closes it; the panel follows theme
// switches with its texts, so they stay readable.
AppFrame {
    id: dialog

    required property HelpInfoPopupViewModel vm
    property bool closeOnBackdropTap: false

    width: 280
    leftPadding: 32
    topPadding: 32
    rightPadding: 32
    bottomPadding: 16
    cornerRadius: 25
    borderColor: "transparent"

    backgroundColor: Theme.EmbroideryPanelColor

    Column {
        width: dialog.availableWidth
        spacing: 6

        AppLabel {
            objectName: "helpInfoTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            styleClass: ["LabelPanelHeading"]
            text: Tr.tr("crafting_help_info_popup_title")
        }
        AppLabel {
            objectName: "helpInfoMessage"
            width: parent.width
            topPadding: 24
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Tr.tr("crafting_help_info_popup_message")
        }
        Item {
            width: parent.width
            height: 80
            Text {
                objectName: "helpInfoGlyph"
                anchors.centerIn: parent
                width: 60
                height: 60
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\ue94b"
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 60
                color: Theme.PrimaryTextColor
            }
        }
        AppButton {
            objectName: "ok"
            anchors.right: parent.right
            width: 100
            height: 44
            leftPadding: 5
            rightPadding: 5
            styleClass: ["OKButton"]
            text: Tr.tr("emb_btn_ok")
            onClicked: if (dialog.vm) dialog.vm.OkButtonCommand()
        }
    }
}
