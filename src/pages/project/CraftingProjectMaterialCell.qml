import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// One material of the project page: its number on the left, a divider, and a
// panel in the material's colour with up to nine glyphs for the kinds of work
// its paths need. The chosen one wears the highlight colour; a tap anywhere
// chooses it.
Item {
    id: cell

    required property CraftingProjectMaterialElement item
    property QtObject vm

    readonly property color ring: cell.item.IsSelected ? Theme.EmbroideryHighlightColor : Theme.CellBorder
    readonly property var glyphs: [cell.item.IconTopLeft, cell.item.IconTopMiddle, cell.item.IconTopRight,
                                   cell.item.IconCenterLeft, cell.item.IconCenterMiddle, cell.item.IconCenterRight,
                                   cell.item.IconBottomLeft, cell.item.IconBottomMiddle, cell.item.IconBottomRight]

    width: 104
    height: 104

    Rectangle {
        objectName: "cellFrame"
        anchors { fill: parent; margins: 4 }
        radius: 6
        color: cell.ring
        border.color: cell.ring

        Item {
            anchors { fill: parent; margins: 2 }
            clip: true

            Rectangle {
                objectName: "cellNumber"
                width: parent.width - 2 - 72
                height: parent.height
                color: cell.item.IsSelected ? Theme.EmbroideryHighlightColor : Theme.CellBackground
                AppLabel {
                    anchors.fill: parent
                    styleClass: ["ListLabelHeading"]
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: cell.item.Index
                    color: cell.item.IsSelected ? Theme.SelectedCellText : Theme.PrimaryTextColor
                }
            }
            Rectangle {
                objectName: "cellDivider"
                x: parent.width - 72 - 2
                width: 2
                height: parent.height
                color: cell.ring
            }
            Rectangle {
                objectName: "cellPanel"
                x: parent.width - 72
                width: 72
                height: parent.height
                color: cell.item.MaterialColor

                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    Repeater {
                        model: 3
                        delegate: Row {
                            id: glyphRow
                            required property int index
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 4
                            Repeater {
                                model: 3
                                delegate: Text {
                                    required property int index
                                    readonly property string glyph: cell.glyphs[glyphRow.index * 3 + index] ?? ""
                                    objectName: "glyph_" + (glyphRow.index * 3 + index)
                                    // The glyph box reaches 4 into its neighbours on each side.
                                    width: 16
                                    height: 16
                                    visible: glyph.length > 0
                                    text: glyph
                                    font.family: Theme.fontFamily(Theme.FontIcons)
                                    font.pixelSize: 24
                                    color: cell.item.MaterialIconColor
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.vm?.SelectItemCommand(cell.item)
    }
}
