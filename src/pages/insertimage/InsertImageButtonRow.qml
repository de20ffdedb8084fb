import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The two buttons at the bottom right of a wizard step: the going-back one
// (Cancel or Back) and the confirming one, 150 by 44, 16 apart.
Row {
    id: row

    property alias cancelName: cancel.objectName
    property alias okName: ok.objectName
    property string cancelText: Tr.tr("emb_btn_cancel")
    property string okText: Tr.tr("emb_btn_ok")
    property string cancelTopic
    property string okTopic
    property bool okEnabled: true
    signal cancelled()
    signal confirmed()

    anchors { right: parent.right; bottom: parent.bottom; bottomMargin: 16 }
    height: 44
    spacing: 16

    AppButton {
        id: cancel
        width: 150
        height: 44
        styleClass: ["CancelButton"]
        font.pixelSize: 16
        text: row.cancelText
        onClicked: row.cancelled()
        HelpView.topic: row.cancelTopic
    }
    PrepareProjectOkButton {
        id: ok
        width: 150
        font.pixelSize: 16
        text: row.okText
        enabled: row.okEnabled
        onClicked: row.confirmed()
        HelpView.topic: row.okTopic
    }
}
