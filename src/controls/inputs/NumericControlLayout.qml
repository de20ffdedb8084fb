import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The look the numeric inputs share: minus | entry | plus in a frame with
// rounded corners, thin separators, and the mixed-values mark over the entry.
// It shows and feeds `control` (a NumericControlCore) and keeps no state.
Item {
    id: layout

    required property NumericControlCore control
    readonly property real radius: 8
    readonly property color separatorColor: control.borderColor.valid ? control.borderColor
                                                                      : Theme.EmbroideryMenuButtonIconColor

    component StepButton: Item {
        id: step

        property alias glyph: button.glyph
        property bool roundLeft: true
        property real radius: 8
        signal pressed()
        signal released()

        width: 44
        height: parent.height
        clip: true

        // Rounded on the frame's side only: the other side is cut by the clip.
        Rectangle {
            x: step.roundLeft ? 0 : -step.radius
            width: parent.width + step.radius
            height: parent.height
            radius: step.radius
            color: button.isPressed ? Qt.darker(Theme.EmbroideryMenuButtonColor, 1.15)
                                    : Theme.EmbroideryMenuButtonColor
        }
        CustomImageButton {
            id: button

            anchors.fill: parent
            glyphSize: 44
            glyphColor: Theme.PrimaryTextColor
            onPressed: step.pressed()
            onReleased: step.released()
        }
    }

    StepButton {
        objectName: "MinusButton"
        x: 0
        radius: layout.radius
        glyph: "\ue903"
        onPressed: layout.control.OnMinusPressed()
        onReleased: layout.control.OnMinusReleased()
    }
    Rectangle {
        objectName: "LeftBorder"
        x: 44
        width: 1
        height: parent.height
        color: layout.separatorColor
    }
    CustomEntry {
        id: entry

        objectName: "Text"
        x: 45
        width: parent.width - 90
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        ElementBorder.borderColor: "transparent"
        ElementBorder.cornerRadius: 12
        ElementPadding.padding: [0]
        // The entry's own 12 a side would scroll "1000.0 mm" out of a 178-wide input.
        leftPadding: 2
        rightPadding: 2
        backgroundColor: Theme.PanelTextboxBackground
        font.family: Theme.fontFamily("PoppinsRegular")
        font.pixelSize: 14
        horizontalAlignment: TextInput.AlignHCenter
        text: layout.control.text
        onTextEdited: layout.control.text = text
        onAccepted: layout.control.OnTextCompleted()
        onActiveFocusChanged: activeFocus ? layout.control.OnTextFocused() : layout.control.OnTextCompleted()
    }
    Rectangle {
        objectName: "MixedValuesImage"
        x: entry.x
        width: entry.width
        height: parent.height
        visible: layout.control.mixedValuesVisible
        color: Theme.BackgroundColor

        Text {
            anchors.centerIn: parent
            text: "\uea1f"
            color: Theme.PrimaryTextColor
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
        }
    }
    Rectangle {
        objectName: "RightBorder"
        x: parent.width - 45
        width: 1
        height: parent.height
        color: layout.separatorColor
    }
    StepButton {
        objectName: "PlusButton"
        x: parent.width - 44
        radius: layout.radius
        roundLeft: false
        glyph: "\ue902"
        onPressed: layout.control.OnPlusPressed()
        onReleased: layout.control.OnPlusReleased()
    }
    // The frame's border, drawn over the pieces it encloses.
    Rectangle {
        anchors.fill: parent
        radius: layout.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.EmbroideryMenuButtonIconColor
    }
}
