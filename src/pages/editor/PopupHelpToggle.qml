import QtQuick
import Stitchwork.Controls

// The round "?" that switches a popup's help mode, in the view model's help colours.
Rectangle {
    id: toggle

    property color iconColor
    signal toggled()

    width: 32
    height: 32
    radius: 16

    AppLabel {
        anchors.centerIn: parent
        styleClass: ["LabelPanelSubHeading"]
        text: "?"
        color: toggle.iconColor
    }
    TapHandler { onTapped: toggle.toggled() }
}
