import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// Choose an online hub machine that takes designs: the list of accepting
// machines, a bar that fetches it again, and a close cross. A tap on a machine
// goes back with it.
PopupPage {
    id: page
    required property SendDesignPopupPageViewModel vm

    content: card

    AppFrame {
        id: card
        objectName: "sendDesignCard"
        anchors { fill: parent; margins: 16 }
        padding: 0
        cornerRadius: 24

        Item {
            anchors.fill: parent

            EmbroideryPopupHeading {
                id: heading
                width: parent.width
                text: Tr.tr("send_design_title")
            }
            Column {
                id: texts
                anchors { top: heading.bottom; left: parent.left; right: parent.right }
                padding: 24
                spacing: 8
                AppLabel {
                    objectName: "tapDeviceText"
                    width: texts.width - 48
                    wrapMode: Text.WordWrap
                    text: Tr.tr("send_design_tap_device")
                }
                AppLabel {
                    objectName: "disclaimerText"
                    width: texts.width - 48
                    wrapMode: Text.WordWrap
                    text: Tr.tr("send_design_disclaimer")
                }
            }
            PressFeedback {
                id: refreshBar
                objectName: "refreshBar"
                anchors { top: texts.bottom; left: parent.left; right: parent.right; leftMargin: 8; rightMargin: 8 }
                height: 48
                radius: 12
                normalColor: Theme.BackgroundColor
                pressedColor: Theme.ButtonHighlightColor
                onTapped: page.vm?.RefreshMachines()

                AppLabel {
                    objectName: "detectedDevices"
                    anchors { left: parent.left; leftMargin: 16; right: refreshGlyph.left; verticalCenter: parent.verticalCenter }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: Tr.tr("machines_detected_devices")
                }
                Text {
                    id: refreshGlyph
                    anchors { right: parent.right; rightMargin: 26; verticalCenter: parent.verticalCenter }
                    text: "\uf2f1"
                    font.family: Theme.fontFamily(Theme.FontAwesome)
                    font.pixelSize: 24
                    color: Theme.PrimaryTextColor
                }
            }
            ListView {
                id: machineList
                objectName: "machineList"
                anchors { top: refreshBar.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
                clip: true
                model: page.vm?.Machines ?? []
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "machineRow" + index
                    width: ListView.view.width
                    height: 68

                    PressFeedback {
                        anchors { fill: parent; leftMargin: 24; rightMargin: 24; topMargin: 4; bottomMargin: 4 }
                        radius: 12
                        border.width: 1
                        border.color: Theme.DividerColor
                        normalColor: Theme.BackgroundColor
                        pressedColor: Theme.ButtonHighlightColor
                        onTapped: page.vm?.SelectMachine(row.modelData)

                        Text {
                            id: machineGlyph
                            anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
                            width: 24
                            height: 24
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: "\uf108"
                            font.family: Theme.fontFamily(Theme.FontAwesome)
                            font.pixelSize: 24
                            color: Theme.PrimaryTextColor
                        }
                        AppLabel {
                            objectName: "machineName"
                            anchors { left: machineGlyph.right; leftMargin: 18; right: parent.right; rightMargin: 8
                                      verticalCenter: parent.verticalCenter }
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: row.modelData?.name ?? ""
                        }
                    }
                }
            }
        }
    }
}
