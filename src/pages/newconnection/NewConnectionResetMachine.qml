import QtQuick
import Stitchwork.Shell

// Reset the cutter so that it opens its own access point.
NewConnectionInstruction {
    objectName: "resetMachine"
    lines: [{ name: "resetMachineLabel", text: Tr.tr("crafting_new_connecton_label_reset_your_Pavonis_machine_info"),
              topic: "helpid_new_connection_label_reset_machine_info" }]
    pictureName: "reset"
    picture: "reset"
}
