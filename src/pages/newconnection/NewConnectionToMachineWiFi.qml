import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages

// Join this computer to the cutter's access point by hand: its name's start
// and the passphrase in use.
NewConnectionInstruction {
    required property NewConnectionViewModel vm
    objectName: "toMachineWiFi"
    lines: [
        { name: "connectThisDeviceLabel", text: Tr.tr("crafting_new_connection_label_Connect_this_device_Wi_Fi_connection_Machine"),
          topic: "helpid_new_connection_label_Connect_this_device_Wi_Fi_connection_Machine" },
        { name: "nameStartsWithLabel", text: Tr.tr("crafting_new_connection_label_name_should_start_with_pavonis"),
          topic: "helpid_new_connection_label_name_should_start_with_pavonis" },
        // The table's text names the factory digits; the passphrase the wizard uses stands in their place.
        { name: "passwordIsLabel", text: Tr.tr("crafting_new_connection_label_password_is_90817253").replace("90817253", vm.AccessPointPassphrase),
          topic: "helpid_new_connection_label_password_is_90817253" }
    ]
    pictureName: "wifi"
    picture: "wifi_win"
    pictureHeight: 200
}
