import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// How should the cutter get the home Wi-Fi? Two tiles: its own screen, or a
// temporary connection through its access point. A tap anywhere on a tile,
// padding included, leads to that tile's step.
Item {
    id: view
    required property NewConnectionViewModel vm

    component Tile: AppFrame {
        id: tile
        property string label
        property int step
        anchors.horizontalCenter: parent.horizontalCenter
        width: 256
        padding: 16
        cornerRadius: 8
        borderColor: Theme.PanelButtonBorder
        backgroundColor: Theme.PanelButtonBackground

        AppLabel {
            objectName: tile.objectName + "Label"
            width: parent.width
            styleClass: ["LabelBody2"]
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: tile.label
        }
        MouseArea {
            // The frame's whole face, padding included.
            parent: tile
            anchors.fill: parent
            onClicked: view.vm.NextPageCommand(tile.step)
        }
    }

    Column {
        anchors.centerIn: parent
        width: 368
        spacing: 32

        NewConnectionHeading {
            objectName: "setUpMenuQuestion"
            topPadding: 8
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_new_connection_label_which_method_to_choose_info")
            HelpView.topic: "helpid_new_connection_label_which_method_to_choose_info"
        }
        Column {
            width: parent.width
            spacing: 24
            Tile {
                objectName: "machineScreenTile"
                label: Tr.tr("crafting_new_connection_label_pavonis_machine_screen")
                step: NewConnectionViewModel.UseMachineScreen
                HelpView.topic: "helpid_new_connection_button_pavonis_machine_screen"
            }
            Tile {
                objectName: "temporaryWifiTile"
                label: Tr.tr("crafting_new_connecton_label_temporary_wifi_connection")
                step: NewConnectionViewModel.ResetMachine
                HelpView.topic: "helpid_new_connection_button_temporary_wifi_connection"
            }
        }
    }
}
