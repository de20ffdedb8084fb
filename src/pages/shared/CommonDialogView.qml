import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The yes/no question: the message, then Yes in the outlined look on the left
// and No in the filled look on the right. A tap beside it closes it unanswered.
AppFrame {
    id: dialog
    objectName: "CommonDialogView"
    required property CommonDialogViewModel vm

    implicitWidth: 368
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    backgroundColor: Theme.PanelButtonBackground
    cornerRadius: 25

    Column {
        id: column
        width: parent.width
        AppLabel {
            objectName: "message"
            width: parent.width
            bottomPadding: 32
            wrapMode: Text.WordWrap
            styleClass: ["LabelPanelHeading2"]
            text: dialog.vm?.Message ?? ""
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 8
            spacing: 16
            AppButton {
                objectName: "leftButton"
                width: 132
                height: 44
                styleClass: ["CancelButton"]
                text: dialog.vm?.LeftButtonText ?? ""
                onClicked: dialog.vm?.LeftButtonCommand()
            }
            AppButton {
                objectName: "rightButton"
                width: 132
                height: 44
                styleClass: ["OKButton"]
                text: dialog.vm?.RightButtonText ?? ""
                onClicked: dialog.vm?.RightButtonCommand()
            }
        }
    }
}
