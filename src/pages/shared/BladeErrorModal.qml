import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The wrong-tool notice over the send dialog: what to do on the cutter, and
// OK. It also goes by itself once the cutter works again. Only OK closes it;
// the panel keeps the colour of the theme it opened in.
AppFrame {
    id: dialog

    required property BladeErrorModalViewModel vm
    property bool closeOnBackdropTap: false

    width: 300
    leftPadding: 32
    topPadding: 32
    rightPadding: 32
    bottomPadding: 16
    cornerRadius: 25

    Component.onCompleted: backgroundColor = Theme.EmbroideryPanelColor

    Column {
        width: dialog.availableWidth
        spacing: 6

        // The two texts stand only in the development table: English for everyone.
        AppLabel {
            objectName: "bladeErrorTitle"
            width: parent.width
            bottomPadding: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            styleClass: ["LabelPanelHeadingT"]
            text: Tr.tr("crafting_machine_blade_error_alert_title")
        }
        AppLabel {
            objectName: "bladeErrorMessage"
            width: parent.width
            bottomPadding: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            text: Tr.tr("crafting_machine_blade_error_alert_message")
        }
        AppButton {
            objectName: "bladeErrorOk"
            width: parent.width
            styleClass: ["OKButton"]
            text: Tr.tr("analytics_opt_in_allow")
            onClicked: if (dialog.vm) dialog.vm.BtnOk()
        }
    }
}
