import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The percentage input (see PercentageControl.h): entry | divider | preset
// button in a frame with rounded corners. The divider takes borderColor once
// it is set. It shows and feeds the core and keeps no state.
PercentageControlCore {
    id: core

    readonly property real radius: 12

    implicitWidth: 160
    implicitHeight: 44

    Rectangle {
        id: frame

        anchors.fill: parent
        radius: core.radius
        // The entry's background, rounded on its side by the frame.
        color: Theme.PanelTextboxBackground

        CustomEntry {
            objectName: "Text"
            width: parent.width - 45
            height: parent.height
            anchors.verticalCenter: parent.verticalCenter
            ElementBorder.borderColor: "transparent"
            ElementBorder.cornerRadius: 12
            ElementPadding.padding: [4, 4, 4, 0]
            font.family: Theme.fontFamily("PoppinsRegular")
            font.pixelSize: 14
            horizontalAlignment: TextInput.AlignHCenter
            text: core.text
            onTextEdited: core.text = text
            onAccepted: core.OnTextCompleted()
            onActiveFocusChanged: activeFocus ? core.OnTextFocused() : core.OnTextCompleted()
        }
        Rectangle {
            objectName: "RightBorder"
            x: parent.width - 45
            width: 1
            height: parent.height
            color: core.borderColor.valid ? core.borderColor : Theme.EmbroideryMenuButtonIconColor
        }
        // Square on the divider's side (cut off by the clip), rounded on the frame's.
        Item {
            objectName: "PresetButton"
            x: parent.width - 44
            width: 44
            height: parent.height
            clip: true

            Rectangle {
                x: -core.radius
                width: parent.width + core.radius
                height: parent.height
                radius: core.radius
                color: presetArea.pressed ? Theme.ButtonHighlightColor
                     : presetArea.containsMouse ? Theme.DividerColor
                     : Theme.EmbroideryMenuButtonColor
            }
            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                text: "\ue900"
                color: Theme.PrimaryTextColor
            }
            MouseArea {
                id: presetArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: core.OnPickerClicked()
            }
        }
    }
    // The outline, drawn over the pieces it encloses; it takes no input.
    Rectangle {
        anchors.fill: parent
        radius: core.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.EmbroideryMenuButtonIconColor
        enabled: false
    }
}
