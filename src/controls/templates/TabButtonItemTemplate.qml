import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// "TabButtonItemTemplate": the item's icon at 44 on a tile with corners of
// 12; selected, the tile turns "PanelButtonPressedBackground" and the icon
// "PanelButtonPressedText". A tap runs the item's command.
PressFeedback {
    id: root

    readonly property ToggleButtonItem control: (parent as TemplateHost)?.templatedParent ?? null
    readonly property bool selected: control ? control.selected : false

    implicitWidth: 56
    implicitHeight: 56
    radius: 12
    normalColor: selected ? Theme.PanelButtonPressedBackground : Theme.EmbroideryMenuButtonColor
    command: control ? control.command : null
    commandParameter: control ? control.commandParameter : null

    Text {
        objectName: "icon"
        anchors.centerIn: parent
        width: 44
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.control ? root.control.icon : ""
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 44
        color: root.selected ? Theme.PanelButtonPressedText : Theme.PrimaryTextColor
    }
}
