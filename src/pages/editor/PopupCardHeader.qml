import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The head row of the editor's popup cards: the title centred between two
// columns of 44, the help switch in the right one in the view model's colours.
Item {
    id: header

    property string title
    property string titleTopic
    property color helpColor: Theme.PanelBackground
    property color helpIconColor: Theme.PrimaryTextColor
    signal helpToggled()

    height: 68

    AppLabel {
        objectName: "title"
        x: 44
        y: 24
        width: parent.width - 88
        height: 44
        styleClass: ["LabelPanelHeadingT"]
        text: header.title
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        elide: Text.ElideRight
        HelpView.topic: header.titleTopic
    }
    HelpSwitch {
        objectName: "helpSwitch"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8; verticalCenterOffset: -8 }
        color: header.helpColor
        iconColor: header.helpIconColor
        onToggled: header.helpToggled()
    }
}
