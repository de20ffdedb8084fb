import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Stitchwork.Shell

// One alert, action sheet or text prompt; answers through its model. It holds
// the keys while open: Escape is its Cancel (where it shows one), Return and
// Enter its default answer (the highlighted one, else an alert's one button),
// and neither goes further. However long its text, it stays inside the window
// with its answers on screen: the message scrolls.
Rectangle {
    id: alert
    required property PageAlertModel vm

    // Room kept between the alert and the window's edges, as every dialog
    // frame keeps from its page's (DialogFrameSizer's allowance).
    readonly property real edge: 60
    // An alert with one answer has it as its Cancel; a sheet has no default.
    readonly property bool oneAnswer: vm.acceptText.length === 0 && vm.cancelText.length > 0
                                      && vm.buttons.length === 0 && vm.destroyText.length === 0

    Keys.onEscapePressed: (event) => {
        event.accepted = true
        if (alert.vm.cancelText.length > 0)
            alert.vm.answer(PageAlertModel.Cancel, alert.vm.cancelText)
    }
    Keys.onReturnPressed: (event) => alert.answerDefault(event)
    Keys.onEnterPressed: (event) => alert.answerDefault(event)
    function answerDefault(event) {
        event.accepted = true
        // An answer Tab has moved to is the one Return presses.
        const focused = alert.Window.activeFocusItem
        if (focused && focused !== alert && focused.visible && typeof focused.clicked === "function") {
            focused.clicked()
            return
        }
        if (alert.vm.acceptText.length > 0)
            alert.vm.answer(PageAlertModel.Accept, alert.vm.isPrompt ? input.text : alert.vm.acceptText)
        else if (alert.oneAnswer)
            alert.vm.answer(PageAlertModel.Cancel, alert.vm.cancelText)
    }

    // Wider than 400 only where the answers need it, so none sticks out;
    // never wider or taller than the window less its edges.
    implicitWidth: Math.max(400, answers.implicitWidth + 48)
    implicitHeight: content.implicitHeight + 48
    width: parent ? Math.min(implicitWidth, Math.max(0, parent.width - 2 * edge)) : implicitWidth
    height: parent ? Math.min(implicitHeight, Math.max(0, parent.height - 2 * edge)) : implicitHeight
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
            // A title is short; one that is not (a path) never pushes the answers away.
            maximumLineCount: 3
            elide: Text.ElideRight
            color: Theme.PrimaryTextColor
        }
        // The message as written; drawn by the text inside it, which keeps a
        // hyphenated word whole ("up-to-date" never breaks as "up-" over "to-date")
        // and breaks a word longer than a line (a path) anywhere. What does not
        // fit the window scrolls.
        Label {
            id: messageLabel
            objectName: "alertMessage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: drawnMessage.implicitHeight
            Layout.minimumHeight: Math.min(drawnMessage.implicitHeight, 3 * drawnMessage.font.pixelSize)
            visible: text.length > 0
            text: alert.vm.message
            color: "transparent"
            // Its own text is never drawn: laying out a long one would cost for nothing.
            elide: Text.ElideRight
            maximumLineCount: 1
            Flickable {
                id: messageScroll
                objectName: "alertMessageScroll"
                anchors.fill: parent
                clip: contentHeight > height
                contentWidth: width
                contentHeight: drawnMessage.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                ScrollBar.vertical: messageBar
                Text {
                    id: drawnMessage
                    objectName: "alertMessageDrawn"
                    width: messageScroll.width
                    // A word joiner after each hyphen inside a word.
                    text: alert.vm.message.replace(/(\w)-(?=\w)/g, "$1-\u2060")
                    font: messageLabel.font
                    wrapMode: Text.Wrap
                    color: Theme.PrimaryTextColor
                }
            }
            // In the alert's margin, so the text keeps its width whether it scrolls or not.
            ScrollBar {
                id: messageBar
                objectName: "alertMessageScrollBar"
                anchors.left: messageScroll.right
                anchors.leftMargin: 4
                anchors.top: messageScroll.top
                anchors.bottom: messageScroll.bottom
                orientation: Qt.Vertical
                policy: messageScroll.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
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
