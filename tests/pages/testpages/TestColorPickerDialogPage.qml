import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A stand-in layout over the real colour dialog view model: the colour, the
// last-used row, the three channel texts, OK and Cancel.
Rectangle {
    id: dialog
    required property var vm
    implicitWidth: 320
    implicitHeight: 240
    radius: 16
    color: Theme.PanelButtonBackground
    Column {
        anchors.centerIn: parent
        spacing: 8
        Rectangle { objectName: "shown"; width: 280; height: 24; color: dialog.vm.Color; border.width: 1 }
        Row {
            spacing: 8
            Repeater {
                model: dialog.vm.LastUsedColorSwatchItems
                delegate: Rectangle {
                    required property int index
                    required property QtObject item
                    objectName: "lastUsed" + index
                    width: 40
                    height: 32
                    color: item.BackgroundColor
                    border.width: 1
                    TapHandler { onTapped: dialog.vm.LastColorClickCmd.execute(parent.item) }
                }
            }
        }
        Row {
            spacing: 8
            Repeater {
                model: ["ColorR", "ColorG", "ColorB"]
                delegate: TextField {
                    required property string modelData
                    objectName: modelData
                    width: 88
                    text: dialog.vm[modelData]
                    onTextEdited: dialog.vm[modelData] = text
                }
            }
        }
        Row {
            spacing: 8
            Button { objectName: "confirm"; width: 136; text: "OK"; onClicked: dialog.vm.Close(dialog.vm.Color) }
            Button { objectName: "cancel"; width: 136; text: "Cancel"; onClicked: dialog.vm.Close() }
        }
    }
}
