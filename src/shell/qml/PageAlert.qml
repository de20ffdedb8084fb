import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Stitchwork.Shell

// One alert, action sheet or text prompt; answers through its model.
Rectangle {
    id: alert
    required property PageAlertModel vm

    implicitWidth: 400
    implicitHeight: content.implicitHeight + 48
    radius: 12
    color: Theme.PanelButtonBackground
    border.color: Theme.DividerColor

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Label {
            objectName: "alertTitle"
            Layout.fillWidth: true
            visible: text.length > 0
            text: alert.vm.title
            font.pixelSize: 20
            font.bold: true
            wrapMode: Text.Wrap
            color: Theme.PrimaryTextColor
        }
        Label {
            objectName: "alertMessage"
            Layout.fillWidth: true
            visible: text.length > 0
            text: alert.vm.message
            wrapMode: Text.Wrap
            color: Theme.PrimaryTextColor
        }
        TextField {
            id: input
            objectName: "alertInput"
            Layout.fillWidth: true
            visible: alert.vm.isPrompt
            focus: alert.vm.isPrompt
            text: alert.vm.initialValue
            placeholderText: alert.vm.placeholder
            maximumLength: alert.vm.maxLength
            inputMethodHints: alert.vm.inputHints
            onAccepted: alert.vm.answer(PageAlertModel.Accept, text)
        }
        // An action sheet: one button per choice, top to bottom.
        Repeater {
            model: alert.vm.buttons
            delegate: Button {
                required property string modelData
                required property int index
                objectName: "alertButton_" + index
                Layout.fillWidth: true
                text: modelData
                onClicked: alert.vm.answer(PageAlertModel.Button, modelData)
            }
        }
        Button {
            objectName: "alertDestroy"
            Layout.fillWidth: true
            visible: alert.vm.destroyText.length > 0
            text: alert.vm.destroyText
            palette.buttonText: Theme.ErrorTextColor
            onClicked: alert.vm.answer(PageAlertModel.Destroy, text)
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            // Room on either side of a long answer ("Connect my machine to Wi-Fi").
            Button {
                objectName: "alertCancel"
                leftPadding: 16
                rightPadding: 16
                visible: alert.vm.cancelText.length > 0
                text: alert.vm.cancelText
                onClicked: alert.vm.answer(PageAlertModel.Cancel, text)
            }
            Button {
                objectName: "alertAccept"
                leftPadding: 16
                rightPadding: 16
                visible: alert.vm.acceptText.length > 0
                text: alert.vm.acceptText
                highlighted: true
                onClicked: alert.vm.answer(PageAlertModel.Accept, alert.vm.isPrompt ? input.text : text)
            }
        }
    }
}
