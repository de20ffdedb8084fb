import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// Text buttons with each class and key, image buttons (implicit, accent, the
// minus and plus keys, disabled), press feedback and the custom image button.
Column {
    spacing: 16

    Row {
        spacing: 12
        AppButton { text: "Default" }
        AppButton { text: "OutlineButton"; styleClass: ["OutlineButton"] }
        AppButton { text: "CancelButton"; styleClass: ["CancelButton"] }
        AppButton { text: "OKButton"; styleClass: ["OKButton"] }
        AppButton { text: "NewConnectionButtonStyle"; styleKey: "NewConnectionButtonStyle" }
        AppButton { text: "Disabled"; enabled: false }
    }

    Row {
        spacing: 12
        AppImageButton { glyph: "\ue900" }
        AppImageButton { glyph: "\ue900"; styleClass: ["AccentImageButton"]; glyphColor: Theme.AccentTextColor }
        AppImageButton { glyph: "\ue900"; enabled: false }
        Rectangle {
            width: 200
            height: 44
            radius: 12
            color: Theme.PanelButtonBackground
            border.color: Theme.PanelButtonBorder
            AppImageButton {
                anchors.left: parent.left
                styleKey: "MinusButton"
                glyph: "−"
                glyphFamily: "PoppinsSemiBold"
            }
            AppImageButton {
                anchors.right: parent.right
                styleKey: "PlusButton"
                glyph: "+"
                glyphFamily: "PoppinsSemiBold"
            }
        }
    }

    Row {
        spacing: 12
        Repeater {
            model: ["#FF753E7C", "#FFA15F9D", "#FFDEC3DC", "#FFCACACA"]
            delegate: PressFeedback {
                id: swatch
                required property string modelData
                width: 64
                height: 64
                radius: 8
                normalColor: modelData
                pressedColor: Qt.darker(modelData, 1.3)
                AppLabel {
                    anchors.centerIn: parent
                    styleClass: ["LabelCaption"]
                    text: swatch.pressed ? "pressed" : "tap"
                }
            }
        }
    }

    Row {
        spacing: 12
        CustomImageButton {
            id: held
            glyph: "\ue900"
            backgroundColor: Theme.PanelButtonBackground
            cornerRadius: 12
        }
        AppLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: held.isPressed ? "CustomImageButton: pressed (drag off to release)" : "CustomImageButton"
        }
    }
}
