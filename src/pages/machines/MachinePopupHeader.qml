import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The machine popups' header: the title centred between two 44-wide columns,
// the help glyph in the right one, in the view model's help colours.
Item {
    id: header

    property alias title: titleLabel.text
    property color helpColor: Theme.PanelBackground
    property color helpIconColor: Theme.PrimaryTextColor
    signal helpTapped()

    // The colour as given; the revision argument makes a binding re-read it on a theme switch.
    function themed(color, revision) { return color }

    height: Math.max(44, titleLabel.y + titleLabel.implicitHeight)

    AppLabel {
        id: titleLabel
        objectName: "popupTitle"
        x: 44
        y: 24
        width: parent.width - 88
        styleClass: ["LabelPanelHeadingT"]
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    Rectangle {
        objectName: "helpButton"
        anchors { right: parent.right; top: parent.top }
        width: 44
        height: 44
        radius: 12
        color: header.helpColor
        Text {
            objectName: "helpGlyph"
            anchors.fill: parent
            text: "\ue94b"
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: header.helpIconColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        TapHandler { onTapped: header.helpTapped() }
    }
}
