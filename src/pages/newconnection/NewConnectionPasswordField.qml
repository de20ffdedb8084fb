import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The home network's password: the eye glyph that masks and shows it, and
// the entry. Return trims trailing line breaks and stays on the step. Both
// Wi-Fi steps bind the same password and masking.
Rectangle {
    id: field
    required property NewConnectionViewModel vm
    // Whether a tap on the eye also gives the entry the keyboard focus.
    property bool focusEntryOnToggle: false
    property alias entry: passwordEntry

    height: 44
    radius: 12
    color: Theme.PanelTextboxBackground

    AppLabel {
        id: eye
        objectName: "passwordEye"
        width: 44
        height: 44
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.SecondaryTextColor
        text: field.vm.GlyphForShowPassword
        MouseArea {
            anchors.fill: parent
            onClicked: field.vm.TogglePasswordVisibleCmd(field.focusEntryOnToggle ? passwordEntry : null)
        }
    }
    Item {
        anchors { left: eye.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        clip: true
        CustomEntry {
            id: passwordEntry
            objectName: "passwordEntry"
            anchors.fill: parent
            text: field.vm.WiFiPassword
            echoMode: field.vm.ShouldObscurePassword ? TextInput.Password : TextInput.Normal
            onTextEdited: field.vm.WiFiPassword = text
            onAccepted: field.vm.WifiPasswordCompleted()
            leftPadding: 4
            borderWidth: 3
            // The frame's rounded face shows through, so no square corner pokes out.
            backgroundColor: "transparent"
            horizontalAlignment: TextInput.AlignLeft
            font.family: Theme.fontFamily("PoppinsLatinRegular")
            font.pixelSize: 14
            color: Theme.PrimaryTextColor
        }
    }
    Rectangle {
        // The border over both, so the entry's square corners stay inside it.
        anchors.fill: parent
        radius: field.radius
        color: "transparent"
        border.color: field.border.color
        border.width: 1
    }
}
