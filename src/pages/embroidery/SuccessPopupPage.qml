import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The success card: a tick badge in the success colour, the title, the
// message and a name field, all from the navigation. A tap on the badge closes it.
PopupPage {
    id: popup
    required property SuccessPopupPageViewModel vm

    content: card

    AppFrame {
        id: card
        objectName: "successCard"
        anchors.centerIn: parent
        width: 360
        padding: 24
        cornerRadius: 12

        Column {
            width: parent.width
            spacing: 16

            PressFeedback {
                objectName: "successBadge"
                width: 32
                height: 32
                radius: 16
                border.color: Theme.SuccessColor
                border.width: 1
                normalColor: Theme.BackgroundColor
                pressedColor: Theme.DividerColor
                onTapped: ControlServices.goBack()

                Text {
                    anchors.centerIn: parent
                    text: "\uf00c"
                    font.family: Theme.fontFamily(Theme.FontAwesome)
                    font.pixelSize: 32
                    color: Theme.SuccessColor
                }
            }
            AppLabel {
                objectName: "successTitle"
                width: parent.width
                styleClass: ["LabelHeading2"]
                wrapMode: Text.WordWrap
                text: popup.vm?.Title ?? ""
            }
            AppLabel {
                objectName: "successMessage"
                width: parent.width
                wrapMode: Text.WordWrap
                text: popup.vm?.Message ?? ""
            }
            Rectangle {
                objectName: "nameField"
                width: parent.width
                height: 48
                radius: 12
                color: Theme.PageBackgroundColor
                AppLabel {
                    objectName: "successName"
                    anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16
                              verticalCenter: parent.verticalCenter }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: Theme.SecondaryTextColor
                    text: popup.vm?.Name ?? ""
                }
            }
        }
    }
}
