import QtQuick
import Stitchwork.Shell

// The start of the Wi-Fi road: switch the cutter on.
NewConnectionPicturePage {
    objectName: "wifiStart"
    heading: Tr.tr("crafting_new_connection_label_power_on_machine")
    body: Tr.tr("crafting_new_connection_label_wifi_start")
    bodyTopic: "helpid_new_connection_label_wifi_start"
    picture: "power_on"
}
