import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The aspect-ratio view at three ratios, the special frames and plain views.
Row {
    spacing: 24

    Column {
        spacing: 8
        Repeater {
            model: [0.25, 0.5, 0.75]
            delegate: AspectRatio {
                id: view
                required property real modelData
                width: 240
                ratio: modelData
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: Theme.AccentColor
                    AppLabel { anchors.centerIn: parent; color: Theme.AccentTextColor; text: "AspectRatio " + view.modelData }
                }
            }
        }
    }

    Column {
        spacing: 12
        FrameWithBorderWidth {
            width: 260
            borderWidth: 4
            borderColor: Theme.DividerColor
            cornerRadius: 12
            AppLabel { text: "FrameWithBorderWidth" }
        }
        FrameWithCustomCorners {
            width: 260
            cornerRadii: [20, 0, 20, 0]
            borderColor: Theme.DividerColor
            AppLabel { text: "FrameWithCustomCorners" }
        }
        NoFontPaddingLabel { text: "NoFontPaddingLabel"; color: Theme.PrimaryTextColor }
        CustomContentView {
            width: 260
            height: 40
            AppLabel { text: "CustomContentView" }
        }
        CustomScrollView {
            width: 260
            height: 60
            Column {
                Repeater {
                    model: 6
                    delegate: AppLabel { required property int index; text: "CustomScrollView row " + index }
                }
            }
        }
    }
}
