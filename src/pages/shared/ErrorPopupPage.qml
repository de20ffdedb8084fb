import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The error card: a round badge in the error colour with a check mark, the
// title and the message from the navigation. A tap on the badge closes it.
PopupPage {
    id: popup
    required property ErrorPopupPageViewModel vm

    content: card

    AppFrame {
        id: card
        objectName: "errorCard"
        anchors.centerIn: parent
        width: 360
        padding: 24
        cornerRadius: 12

        Column {
            width: parent.width
            spacing: 16

            PressFeedback {
                objectName: "closeBadge"
                width: 32
                height: 32
                radius: 16
                border.color: Theme.ErrorColor
                border.width: 1
                normalColor: Theme.BackgroundColor
                pressedColor: Theme.DividerColor
                onTapped: ControlServices.goBack()

                Text {
                    objectName: "badgeGlyph"
                    anchors.centerIn: parent
                    text: "\uf00c"
                    font.family: Theme.fontFamily(Theme.FontAwesome)
                    font.pixelSize: 18
                    color: Theme.ErrorColor
                }
            }
            AppLabel {
                objectName: "title"
                width: parent.width
                styleClass: ["LabelHeading2"]
                wrapMode: Text.WordWrap
                text: popup.vm?.Title ?? ""
            }
            AppLabel {
                objectName: "message"
                width: parent.width
                wrapMode: Text.WordWrap
                text: popup.vm?.Message ?? ""
            }
        }
    }
}
