import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Pages

// Shown while start-up runs: a top-to-bottom gradient with the logo and a
// running indicator in the centre. No text, no commands, no input.
Item {
    id: page
    required property LoadingPageViewModel vm

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.GradientColorDark }
            GradientStop { position: 1; color: Theme.GradientColorLight }
        }
    }

    Column {
        objectName: "stack"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 24

        Image {
            objectName: "logo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: 80
            sourceSize: Qt.size(240, 80)
            fillMode: Image.PreserveAspectFit
            source: "lspLogoLight.svg"
            // Shown once per start: nothing to gain from the shared pixmap cache.
            cache: false
        }
        BusyIndicator {
            id: indicator
            objectName: "indicator"
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
            // Taken once when the page is built (no revision passed): a theme
            // switch leaves the indicator's colour as it was.
            palette.dark: Theme.color("AccentTextColor")
        }
    }
}
