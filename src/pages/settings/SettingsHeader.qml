import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The settings-style pages' header: a 48-high "PrimaryColor" bar with the
// title centred across it and, over its left end, the back arrow (U+F060) that
// goes one page back.
Rectangle {
    id: header
    property string title

    height: 48
    color: Theme.PrimaryColor

    AppLabel {
        objectName: "headerTitle"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        styleClass: ["LabelHeading2"]
        color: Theme.OnPrimaryTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: header.title
    }

    Text {
        objectName: "backArrow"
        x: 4 + 10
        anchors.verticalCenter: parent.verticalCenter
        padding: 12
        text: "\uf060"
        font.family: Theme.fontFamily(Theme.FontAwesome)
        font.pixelSize: 18
        color: Theme.OnPrimaryTextColor

        Rectangle {
            z: -1
            anchors.fill: parent
            color: Theme.PrimaryColor
        }
        TapHandler {
            onTapped: ControlServices.goBack()
        }
    }
}
