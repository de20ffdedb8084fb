import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The pages' icon button: a rounded frame 44 high, the glyph in a column 44
// wide and a one-line caption cut with an ellipsis. The caption follows
// labelTextValue and labelStyleClassValue whenever they change (a language
// switch included). Unavailable: frame, glyph and caption each at half
// opacity, so glyph and caption show at a quarter. Its named parts carry
// objectNames.
EmbIconButtonBase {
    id: rootLayout

    property string labelTextValue
    property var labelStyleClassValue: []

    readonly property real fadedOpacity: rootLayout.isAvailable ? 1 : 0.5
    readonly property color textColor: rootLayout.isActive ? rootLayout.activeTextColor : Theme.PrimaryTextColor

    implicitWidth: 44 + btnLabel.implicitWidth + btnLabel.anchors.leftMargin + btnLabel.anchors.rightMargin

    Rectangle {
        id: btnFrame
        objectName: "btnFrame"
        anchors.fill: parent
        radius: 12
        color: rootLayout.isActive ? rootLayout.activeBackgroundColor : Theme.PanelButtonBackground
        border.color: rootLayout.isActive ? rootLayout.activeBorderColor : Theme.PanelButtonBorder
        border.width: 1
        opacity: rootLayout.fadedOpacity

        Text {
            id: fontImageSource
            objectName: "fontImageSource"
            width: 44
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: rootLayout.fontIconsGlyphSize
            text: rootLayout.fontIconsGlyph
            color: rootLayout.textColor
            opacity: rootLayout.fadedOpacity
        }

        AppLabel {
            id: btnLabel
            objectName: "btnLabel"
            anchors.left: fontImageSource.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideRight
            styleClass: rootLayout.labelStyleClassValue || []
            text: rootLayout.labelTextValue
            color: rootLayout.textColor
            opacity: rootLayout.fadedOpacity
        }
    }
}
