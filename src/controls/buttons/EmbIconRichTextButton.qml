import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// An icon button with a heading above a one-line description, both following
// their texts and style classes at any time. Its normal look takes the label
// colours from the style classes alone and shows no border; it does not fade
// when unavailable (a tap then only raises clicked()). Its named parts carry
// objectNames.
EmbIconButtonBase {
    id: button

    property string labelHeadingText
    property var labelHeadingStyleClassValue: []
    property string labelDescriptionText
    property var labelDescriptionStyleClassValue: []

    implicitWidth: 44 + Math.max(btnLabelHeading.implicitWidth, btnLabelDescription.implicitWidth) + 4

    Rectangle {
        id: btnFrame
        objectName: "btnFrame"
        anchors.fill: parent
        radius: 12
        color: button.isActive ? button.activeBackgroundColor : Theme.PanelButtonBackground
        border.color: button.isActive ? button.activeBorderColor : "transparent"
        border.width: button.isActive ? 1 : 0

        AppLabel {
            id: fontImageSource
            objectName: "fontImageSource"
            width: 44
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.weight: Font.Normal
            font.pixelSize: button.fontIconsGlyphSize
            text: button.fontIconsGlyph
            color: button.isActive ? button.activeTextColor : Theme.color(resolvedStyle.textColor, Theme.revision)
        }

        // The description row is as high as its line; the heading takes what it leaves.
        Item {
            id: texts
            anchors.left: fontImageSource.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            AppLabel {
                id: btnLabelHeading
                objectName: "btnLabelHeading"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: btnLabelDescription.top
                anchors.topMargin: 4
                anchors.rightMargin: 4
                anchors.bottomMargin: 4
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                styleClass: button.labelHeadingStyleClassValue || []
                text: button.labelHeadingText
                color: button.isActive ? button.activeTextColor : Theme.color(resolvedStyle.textColor, Theme.revision)
            }

            AppLabel {
                id: btnLabelDescription
                objectName: "btnLabelDescription"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 4
                anchors.bottomMargin: 4
                maximumLineCount: 1
                elide: Text.ElideRight
                styleClass: button.labelDescriptionStyleClassValue || []
                text: button.labelDescriptionText
                color: button.isActive ? button.activeTextColor : Theme.color(resolvedStyle.textColor, Theme.revision)
            }
        }
    }
}
