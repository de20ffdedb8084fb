import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// Entries and editors in their styles, and the custom inputs.
Column {
    spacing: 16

    AppEntry { width: 320; placeholderText: "AppEntry placeholder" }
    AppEntry { width: 320; text: "AppEntry with text" }
    AppEntry { width: 320; styleKey: "EntryWithHint"; placeholderText: "EntryWithHint placeholder" }
    AppEditor {
        width: 320
        height: 90
        styleClass: ["Editor"]
        text: "AppEditor with the Editor class,\nover two lines"
    }

    CustomEntry {
        width: 256
        height: 44
        borderWidth: 2
        cornerRadius: 12
        borderColor: Theme.PanelButtonBorder
        backgroundColor: Theme.PanelTextboxBackground
        styleClass: ["LabelBody2T"]
        text: "CustomEntry, LabelBody2T"
    }
    CustomEntry {
        width: 256
        height: 44
        borderWidth: 1
        cornerRadius: 12
        isCurvedCornersEnabled: false
        borderColor: Theme.DividerColor
        placeholderText: "Square corners"
    }
    CustomEditor {
        width: 320
        text: "CustomEditor grows\nwith its text"
    }
    CustomTextEditor {
        width: 320
        text: "CustomTextEditor"
    }
    CustomSlider { width: 200; value: 0.3 }
    CustomPicker { model: ["CustomPicker", "Second"] }
}
