import QtQuick
import Stitchwork.Shell

// Join this computer back to the usual network.
NewConnectionInstruction {
    objectName: "connectToUsualWiFi"
    lines: [{ name: "connectToDeviceLabel", text: Tr.tr("crafting_new_connection_label_connect_to_device"),
              topic: "helpid_new_connection_NewConnectionConnectToUsualWiFi_label_connect_to_device" }]
    pictureName: "wifi"
    picture: "my_wifi_win"
}
