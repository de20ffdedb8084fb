import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The behaviors: an entry that takes digits only, an editor that takes lower
// case only, and a file panel that scrolls to the card picked below it.
Column {
    spacing: 14

    Row {
        spacing: 16
        AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: "Digits only" }
        CustomEntry { id: digits; width: 240; height: 44; borderColor: Theme.DividerColor; borderWidth: 1; text: "2026" }
        RegExpEntryInputFormatter { target: digits; regExp: "^[0-9]*$" }
    }
    Row {
        spacing: 16
        AppLabel { width: 150; text: "Lower case only" }
        TextArea { id: lower; width: 240; height: 64; text: "stitch\nwork" }
        RegExpEditorInputFormatter { target: lower; regExp: "^[a-z\\n ]*$" }
    }
    Row {
        spacing: 16
        AppLabel { width: 150; anchors.verticalCenter: parent.verticalCenter; text: "Scroll to card" }
        SpinBox { id: chosen; from: 0; to: 49; value: 0 }
    }
    ScrollView {
        id: scroll
        width: 480
        height: 220
        contentWidth: 460
        clip: true
        Column {
            width: 460
            AppLabel { id: recent; height: 30; text: "Recent" }
            Flow {
                id: flow
                width: 460
                spacing: 0
                Repeater {
                    model: 50
                    Rectangle {
                        required property int index
                        property string comparsionId: "file" + index
                        width: 150
                        height: 100
                        radius: 8
                        color: index === chosen.value ? Theme.AccentColor : Theme.PanelButtonBackground
                        border.color: Theme.DividerColor
                        AppLabel { anchors.centerIn: parent; text: "File " + parent.index }
                    }
                }
            }
        }
    }
    ScrollToSelectedFileBehavior {
        scrollView: scroll
        cardLayout: flow
        headerItems: [recent]
        selectedComparisonId: "file" + chosen.value
    }
}
