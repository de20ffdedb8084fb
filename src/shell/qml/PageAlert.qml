import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Stitchwork.Shell

// One alert, action sheet or text prompt; answers through its model. It holds
// the keys while open: Escape is its Cancel (where it shows one) and goes no
// further.
Rectangle {
    id: alert
    required property PageAlertModel vm

    Keys.onEscapePressed: (event) => {
        event.accepted = true
        if (alert.vm.cancelText.length > 0)
            alert.vm.answer(PageAlertModel.Cancel, alert.vm.cancelText)
    }

    // Wider than 400 only where the answers need it, so none sticks out.
    implicitWidth: Math.max(400, answers.implicitWidth + 48)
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
        // The message as written; drawn by the text inside it, which keeps a
        // hyphenated word whole ("up-to-date" never breaks as "up-" over "to-date").
        Label {
            objectName: "alertMessage"
            Layout.fillWidth: true
            Layout.preferredHeight: drawnMessage.implicitHeight
            visible: text.length > 0
            text: alert.vm.message
            color: "transparent"
            Text {
                id: drawnMessage
                objectName: "alertMessageDrawn"
                anchors.fill: parent
                // A word joiner after each hyphen inside a word.
                text: alert.vm.message.replace(/(\w)-(?=\w)/g, "$1-\u2060")
                font: parent.font
                wrapMode: Text.Wrap
                color: Theme.PrimaryTextColor
            }
            wrapMode: Text.Wrap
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
            id: answers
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
