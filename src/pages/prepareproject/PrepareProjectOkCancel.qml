import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Cancel and OK of the single prepare-project popups, 132 wide and 16 apart.
Row {
    id: buttons

    property string cancelTopic
    property string okTopic
    property bool canApply: true

    signal cancel()
    signal apply()

    height: 44
    spacing: 16

    AppButton {
        objectName: "cancelButton"
        width: 132
        height: 44
        styleClass: ["CancelButton"]
        text: Tr.tr("emb_btn_cancel")
        onClicked: buttons.cancel()
        HelpView.topic: buttons.cancelTopic
    }
    PrepareProjectOkButton {
        objectName: "okButton"
        text: Tr.tr("emb_btn_ok")
        enabled: buttons.canApply
        onClicked: buttons.apply()
        HelpView.topic: buttons.okTopic
    }
}
