import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The options panel's radio and check rows: a glyph in a 32-wide column and
// the text beside it, on more lines when one is too short for it (the row
// then grows). A radio is in the highlight colour while selected; a check is
// always in it; the greyed copy shows the inactive text colour and takes no
// taps. A tap anywhere on the row runs tapped(). Its implicit width is what
// the text needs on one line.
Item {
    id: row

    enum Kind { Radio, Check, GreyedCheck }

    property int kind: CraftingProjectToggleRow.Radio
    property string text
    property bool selected: false
    signal tapped()

    readonly property color tint: row.kind === CraftingProjectToggleRow.GreyedCheck ? Theme.PanelButtonInactiveText
                                : row.kind === CraftingProjectToggleRow.Check || row.selected
                                    ? Theme.EmbroideryHighlightColor : Theme.PrimaryTextColor

    implicitWidth: 40 + label.implicitWidth
    height: Math.max(32, label.height)

    Text {
        objectName: "glyph"
        width: 32
        height: 32
        text: row.kind === CraftingProjectToggleRow.Radio ? (row.selected ? "\ue986" : "\ue985")
                                                          : (row.selected ? "\ue9c5" : "\ue9c6")
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 32
        color: row.tint
        verticalAlignment: Text.AlignVCenter
    }
    AppLabel {
        id: label
        objectName: "caption"
        x: 40
        width: parent.width - 40
        height: Math.max(32, implicitHeight)
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        styleClass: row.kind === CraftingProjectToggleRow.Radio ? ["LabelPanelSubHeading"] : ["LabelBody2"]
        text: row.text
        color: row.tint
    }
    MouseArea {
        anchors.fill: parent
        enabled: row.kind !== CraftingProjectToggleRow.GreyedCheck
        onClicked: row.tapped()
    }
}
