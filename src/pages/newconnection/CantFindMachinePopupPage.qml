import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Advice for a user whose cutter cannot be found: a heading, one line and a
// close cross that goes back from the popup. It has no view model.
PopupPage {
    id: page

    AppFrame {
        objectName: "cantFindFrame"
        anchors.centerIn: parent
        width: 360
        padding: 0
        cornerRadius: 12

        Column {
            width: parent.width
            spacing: 0

            Item {
                width: parent.width
                height: Math.max(title.y + title.implicitHeight, 56)
                AppLabel {
                    id: title
                    objectName: "cantFindTitle"
                    x: 24
                    y: 32
                    width: parent.width - x - closeButton.width - 16
                    styleClass: ["LabelHeading1"]
                    wrapMode: Text.WordWrap
                    text: Tr.tr("cant_find_machine_title")
                }
                Item {
                    id: closeButton
                    objectName: "cantFindClose"
                    anchors { right: parent.right; top: parent.top; margins: 8 }
                    width: 40
                    height: 40
                    Text {
                        anchors.centerIn: parent
                        text: "\uf00d"
                        font.family: Theme.fontFamily(Theme.FontAwesome)
                        font.pixelSize: 24
                        color: Theme.PrimaryTextColor
                    }
                    TapHandler { onTapped: ControlServices.goBack() }
                }
            }
            AppLabel {
                objectName: "cantFindAdvice"
                width: parent.width
                leftPadding: 24
                topPadding: 16
                rightPadding: 24
                bottomPadding: 24
                wrapMode: Text.WordWrap
                text: Tr.tr("cant_find_machine_description")
            }
        }
    }
}
