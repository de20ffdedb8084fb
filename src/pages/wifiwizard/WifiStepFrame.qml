import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A step of the Wi-Fi set-up wizard: its heading, what the step holds, and a
// bar of two buttons (both in the outlined style) under it.
Item {
    id: step
    property string heading
    property string leftText: Tr.tr("common_dialog_button_previous")
    property string rightText: Tr.tr("emb_btn_next")
    property bool buttonsEnabled: true
    property bool showLeft: true
    default property alias content: body.data
    signal previousClicked()
    signal nextClicked()

    implicitHeight: column.implicitHeight + 128

    Column {
        id: column
        x: 32
        y: 64
        width: parent.width - 64
        spacing: 24

        AppLabel {
            objectName: step.objectName + "Heading"
            width: parent.width
            height: 44
            styleClass: ["LabelPanelHeading"]
            verticalAlignment: Text.AlignVCenter
            text: step.heading
        }
        Column {
            id: body
            width: parent.width
            spacing: 24
        }
        Item {
            width: parent.width
            height: 68
            AppButton {
                objectName: step.objectName + "Left"
                anchors { left: parent.left; bottom: parent.bottom }
                width: 132
                height: 44
                styleClass: ["CancelButton"]
                text: step.leftText
                visible: step.showLeft
                enabled: step.buttonsEnabled
                onClicked: step.previousClicked()
            }
            AppButton {
                objectName: step.objectName + "Right"
                anchors { right: parent.right; bottom: parent.bottom }
                width: 132
                height: 44
                styleClass: ["CancelButton"]
                text: step.rightText
                enabled: step.buttonsEnabled
                onClicked: step.nextClicked()
            }
        }
    }
}
