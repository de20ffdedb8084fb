import QtQuick
import Stitchwork.Shell

// Enter the home network on the cutter's own screen; the picture area stays empty.
NewConnectionInstruction {
    objectName: "useMachineScreen"
    lines: [{ name: "useMachineScreenLabel", text: Tr.tr("crafting_new_connection_label_use_machine_screen"),
              topic: "helpid_new_connection_label_use_machine_screen" }]
    pictureName: "wifi_pavonis"
}
