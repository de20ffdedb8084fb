import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The frame of the sign-in and registration pages: the page background over
// the accent, the 220-high header gradient behind the 56-high logo row and the
// top of the card, and the card filling the rest less its margins. Children
// go into the card.
Rectangle {
    id: frame

    default property alias cardContent: card.contentData
    property alias cardPadding: card.padding

    color: Theme.AccentColor

    Rectangle {
        objectName: "pageBackground"
        anchors.fill: parent
        color: Theme.PageBackgroundColor
    }
    Rectangle {
        objectName: "headerBand"
        width: parent.width
        height: 220
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.GradientColorDark }
            GradientStop { position: 1; color: Theme.GradientColorLight }
        }
    }
    Image {
        objectName: "logo"
        x: 16
        y: 8
        height: 56 - 16
        width: 120
        sourceSize: Qt.size(120, 40)
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignLeft
        // The same artwork in both themes; no use for the shared pixmap cache.
        cache: false
        source: Converters.imageNameToImageSource("lspLogoLight.svg")
    }
    AppFrame {
        id: card
        objectName: "card"
        x: 16
        y: 56 + 16
        width: parent.width - 32
        height: Math.max(0, parent.height - 56 - 16 - 24)
        cornerRadius: 16
    }
}
