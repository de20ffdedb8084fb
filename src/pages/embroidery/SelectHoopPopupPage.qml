import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// Choose a hoop for a machine: its hoops with name and size, in the
// catalogue's order. A tap goes back with the hoop; the cross with nothing.
PopupPage {
    id: page
    required property SelectHoopPopupPageViewModel vm

    content: card

    AppFrame {
        id: card
        objectName: "selectHoopCard"
        anchors { fill: parent; margins: 16 }
        padding: 0
        cornerRadius: 24

        Item {
            anchors.fill: parent

            EmbroideryPopupHeading {
                id: heading
                width: parent.width
                text: Tr.tr("select_hoop_title")
            }
            ListView {
                id: hoopList
                objectName: "hoopList"
                anchors { top: heading.bottom; bottom: parent.bottom; left: parent.left; right: parent.right; margins: 24 }
                clip: true
                model: page.vm?.Hoops ?? []
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "hoopRow" + index
                    width: ListView.view.width
                    height: hoopTexts.implicitHeight + 24 + 8

                    PressFeedback {
                        objectName: "hoopCard"
                        // The row follows a theme switch: colours kept from the moment the row
                        // was made would leave light rows under light text in the dark theme.
                        normalColor: Theme.BackgroundColor
                        pressedColor: Theme.DividerColor
                        anchors { fill: parent; topMargin: 4; bottomMargin: 4 }
                        radius: 12
                        border.width: 1
                        border.color: Theme.DividerColor
                        onTapped: page.vm?.Selected(row.modelData)

                        Column {
                            id: hoopTexts
                            anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16
                                      verticalCenter: parent.verticalCenter }
                            spacing: 0
                            AppLabel {
                                objectName: "hoopName"
                                width: parent.width
                                styleClass: ["LabelHeading2"]
                                elide: Text.ElideRight
                                text: row.modelData?.Name ?? ""
                            }
                            AppLabel {
                                objectName: "hoopSize"
                                width: parent.width
                                text: row.modelData?.Size ?? ""
                            }
                        }
                    }
                }
            }
        }
    }
}
