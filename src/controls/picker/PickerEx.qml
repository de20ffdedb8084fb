import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The drop-down field (see PickerEx.h): a frame with the picker's style
// showing shownText with a down arrow at its right end; a tap anywhere opens
// the list. Disabled, it takes the inactive background, border and text.
// Pages give it its size and may give the frame's colours, which otherwise
// come from the style.
PickerExCore {
    id: core

    property var borderColor: undefined
    property var backgroundColor: undefined

    implicitWidth: 200
    implicitHeight: 44

    AppFrame {
        id: rootLayout
        objectName: "RootLayout"
        anchors.fill: parent
        styleKinds: ["PickerEx", "Frame"]
        padding: 0
        backgroundColor: core.enabled ? (core.backgroundColor ?? rootLayout.resolvedStyle.backgroundColor)
                                      : Theme.PanelButtonInactiveBackground
        borderColor: core.enabled ? (core.borderColor ?? rootLayout.resolvedStyle.borderColor ?? "transparent")
                                  : Theme.PanelButtonInactiveBorder

        AppLabel {
            id: label
            objectName: "SelectedItemLabel"
            x: 16
            width: parent.width - 16 - 44
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: core.shownText
            color: core.enabled ? Theme.color(label.resolvedStyle.textColor, Theme.revision)
                                : Theme.PanelButtonInactiveText
            font.pixelSize: core.fontSize > 0 ? core.fontSize : label.resolvedStyle.fontSize
            // A long text (a style said to be missing) gets smaller before it is cut.
            fontSizeMode: label.wrapMode === Text.NoWrap ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: 10
            elide: core.labelLineBreakMode === PickerExCore.HeadTruncation ? Text.ElideLeft
                 : core.labelLineBreakMode === PickerExCore.TailTruncation ? Text.ElideRight
                 : core.labelLineBreakMode === PickerExCore.MiddleTruncation ? Text.ElideMiddle
                 : Text.ElideNone
            wrapMode: core.labelLineBreakMode === PickerExCore.WordWrap ? Text.WordWrap
                    : core.labelLineBreakMode === PickerExCore.CharacterWrap ? Text.WrapAnywhere
                    : Text.NoWrap
        }

        Text {
            objectName: "Arrow"
            x: parent.width - 44
            width: 44
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            text: "\ue9b3"
            color: core.enabled ? Theme.PrimaryTextColor : Theme.PanelButtonInactiveText
        }
    }

    // Above the frame, which would take the press itself.
    MouseArea {
        anchors.fill: parent
        onClicked: core.OnTapped()
    }
}
