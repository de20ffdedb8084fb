import QtQuick
import Stitchwork.Shell

// The USB road: plug the cable in; Continue checks the cutter on it.
NewConnectionPicturePage {
    objectName: "plugInUsb"
    heading: Tr.tr("crafting_new_connection_label_connect_USB_cable")
    body: Tr.tr("crafting_new_connection_label_plug_in_usb_info")
    bodyTopic: "helpid_new_connection_label_plug_in_usb_info"
    picture: "plug_usb"
}
