import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls
import Stitchwork.Editor

// The card of the prepare-project popups, centred on the dimmed page: the
// title between two 44-wide columns with the help switch in the right one,
// the popup's own content below it (placed by the popup in `body`), and the
// help overlay over the whole card.
AppFrame {
    id: card

    property PrepareProjectViewModel vm
    property string title
    property string titleTopic
    // Space under the content; the mat popup keeps 24 below its buttons.
    property real contentBottomMargin: 8
    default property alias content: body.data

    anchors.centerIn: parent
    padding: 0
    cornerRadius: 12

    Item {
        id: mainGrid
        objectName: "mainGrid"
        anchors { fill: parent; leftMargin: 8; topMargin: 8; rightMargin: 8; bottomMargin: card.contentBottomMargin }

        Item {
            id: header
            objectName: "header"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 68

            AppLabel {
                objectName: "title"
                x: 44
                y: 24
                width: parent.width - 88
                height: 44
                styleClass: ["LabelPanelHeadingT"]
                text: card.title
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
                elide: Text.ElideRight
                HelpView.topic: card.titleTopic
            }
            HelpSwitch {
                objectName: "helpSwitch"
                anchors { right: parent.right; top: parent.top; topMargin: 24 }
                color: card.vm?.HelpButtonBackgroundColor ?? "transparent"
                iconColor: card.vm?.HelpButtonIconColor ?? Theme.PrimaryTextColor
                onToggled: card.vm?.ToggleHelpMode()
            }
        }

        Item {
            id: body
            objectName: "body"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; topMargin: 32 }
        }
    }

    HelpView {
        objectName: "helpOverlay"
        anchors.fill: parent
        searchElement: mainGrid
        isInHelpMode: card.vm?.IsInHelpMode ?? false
        helpCommand: card.vm?.HelpCommandObject ?? null
    }
}
