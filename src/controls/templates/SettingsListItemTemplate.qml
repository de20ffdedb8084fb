import QtQuick
import QtQuick.Layouts
import Stitchwork.Shell
import Stitchwork.Controls

// "SettingsListItem": an optional "FontAwesome" icon, the caption and a
// chevron on a 56-high row that shows "ButtonHighlightColor" while pressed; a
// tap runs the row's command. Without an icon the caption starts 16 from the edge.
PressFeedback {
    id: root

    readonly property SettingsListItem control: (parent as TemplateHost)?.templatedParent ?? null

    implicitHeight: 56
    implicitWidth: row.implicitWidth + row.anchors.leftMargin + row.anchors.rightMargin
    normalColor: Theme.BackgroundColor
    // The highlight is translucent: it shows over the row's own background.
    pressedColor: Qt.tint(Theme.BackgroundColor, Theme.ButtonHighlightColor)
    command: control ? control.command : null
    commandParameter: control ? control.commandParameter : null

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 32

        Text {
            objectName: "icon"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 30
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            padding: 2
            verticalAlignment: Text.AlignVCenter
            visible: Converters.isNotNullOrEmpty(text)
            text: root.control ? root.control.image : ""
            font.family: Theme.fontFamily(Theme.FontAwesome)
            font.pixelSize: 22
            color: Theme.AccentColor
        }

        AppLabel {
            objectName: "caption"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            styleClass: ["LabelHeading2"]
            text: root.control ? root.control.text : ""
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            objectName: "chevron"
            Layout.preferredHeight: 24
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            text: "\uf054"
            font.family: Theme.fontFamily(Theme.FontAwesome)
            font.pixelSize: 24
            color: Theme.PrimaryTextColor
        }
    }
}
