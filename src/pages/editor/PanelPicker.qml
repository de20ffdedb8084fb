import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A panel's drop-down of gadgets shown by their "Text": the chosen row in the
// label style on the panel's field frame, "—" while none is chosen, and a text
// arrow (the style's arrow image outlives the window in tests).
CustomPicker {
    id: picker

    textRole: "Text"
    displayText: currentIndex < 0 ? "—" : currentText

    contentItem: AppLabel {
        leftPadding: 12
        rightPadding: picker.indicator.width + 12
        styleClass: ["LabelBody2"]
        text: picker.displayText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        opacity: picker.enabled ? 1 : 0.5
    }
    indicator: AppLabel {
        x: picker.width - width - 12
        anchors.verticalCenter: picker.verticalCenter
        text: "▾"
        opacity: picker.enabled ? 1 : 0.5
    }
    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 40
        radius: 8
        color: Theme.PanelBackground
        border.color: Theme.PanelButtonBorder
        border.width: 1
    }
}
