import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// Pages, frames and boxes in their styles.
Row {
    spacing: 16

    AppPage {
        width: 260
        height: 200
        AppLabel { anchors.centerIn: parent; text: "AppPage" }
    }

    AppNavigationPage {
        width: 260
        height: 200
        title: "AppNavigationPage"
        AppLabel { anchors.centerIn: parent; text: "Content" }
    }

    Column {
        spacing: 12
        AppFrame {
            width: 260
            AppLabel { text: "AppFrame" }
        }
        AppFrame {
            width: 260
            styleClass: ["EmbroideryPanel"]
            borderColor: Theme.EmbroideryBorderColor
            AppLabel { text: "EmbroideryPanel, own border" }
        }
        AppBox { width: 260; styleClass: ["PanelDivider"] }
        Item {
            width: 260
            height: 60
            AppLabel { anchors.centerIn: parent; text: "under MaskStyle" }
            AppBox { anchors.fill: parent; styleKey: "MaskStyle" }
        }
    }
}
