import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The progress ring as the send dialog shows it (320 wide, stroke 24, the
// percentage in its middle), smaller rings at set fractions, and a slider.
Row {
    spacing: 32

    Column {
        spacing: 12

        Item {
            width: 320
            height: 320
            CircularProgressBarView {
                id: big
                objectName: "bigRing"
                anchors.fill: parent
                strokeWidth: 24
                ringProgressColor: Theme.BackgroundColor
                ringBaseColor: Theme.BackgroundColor
                progressColor: Theme.EmbroideryHighlightColor
                progress: fraction.value
            }
            Row {
                anchors.centerIn: parent
                AppLabel {
                    font: Theme.font("PoppinsSemiBold", 50)
                    color: Theme.EmbroideryHighlightColor
                    text: Math.round(fraction.value * 100)
                }
                AppLabel {
                    font: Theme.font("PoppinsSemiBold", 50)
                    color: Theme.EmbroideryHighlightColor
                    text: "%"
                }
            }
        }
        AppSlider {
            id: fraction
            width: 320
            value: 0.62
        }
    }

    Grid {
        columns: 3
        spacing: 16
        Repeater {
            model: [0, 0.25, 0.5, 1, 1.4]
            Column {
                id: cell
                required property real modelData
                spacing: 4
                CircularProgressBarView {
                    width: 96
                    height: 96
                    progress: cell.modelData
                    progressColor: Theme.EmbroideryHighlightColor
                }
                AppLabel {
                    styleClass: ["LabelCaption"]
                    text: "progress " + cell.modelData
                }
            }
        }
        Column {
            spacing: 4
            CircularProgressBarView {
                width: 160
                height: 96
                progress: 0.75
                strokeWidth: 8
                progressColor: Theme.AccentColor
            }
            AppLabel {
                styleClass: ["LabelCaption"]
                text: "160 x 96, stroke 8"
            }
        }
    }
}
