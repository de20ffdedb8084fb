import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A step that shows an address the wizard found, lets the user type another
// and looks again on Refresh.
WifiStepFrame {
    id: step
    property string found
    property string address
    signal typed(string text)
    signal refresh()

    // Shown, the address box takes the keys: another address is typed at once.
    onVisibleChanged: if (visible) addressEntry.forceActiveFocus()
    Component.onCompleted: if (visible) addressEntry.forceActiveFocus()

    WifiStepText { text: step.found }
    WifiStepText { text: Tr.tr("crafting_newconnect_tap_refresh_again") }
    WifiEntry {
        id: addressEntry
        objectName: "MachineIP"
        width: parent.width
        text: step.address
        onTextEdited: step.typed(text)
    }
    AppButton {
        objectName: step.objectName + "Refresh"
        width: 132
        height: 44
        styleClass: ["CancelButton"]
        text: Tr.tr("crafting_button_label_refresh")
        onClicked: step.refresh()
    }
}
