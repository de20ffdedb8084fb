import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// One row of the album tree: an indent as wide as the node's IndentWidth, the
// expand chevron (only for a node with children), and a rounded frame with
// the album's type glyph and title in the node's colours. A tap on the
// chevron expands or collapses the node; a tap on the frame runs the tree's
// selectCommand with the node. Hidden, taking no room, unless the node says
// ShouldDisplay. The category rows leave the glyph out and set the title 5 in.
Item {
    id: card

    property AppTreeNode node: null
    property TreeNodeView nodeView: null
    property bool showsTypeGlyph: true
    property real titleMargin: 0

    visible: card.node ? card.node.ShouldDisplay : true
    implicitWidth: spacer.width + (chevron.visible ? chevron.width : 0) + frameContent.implicitWidth
    implicitHeight: row.height

    Rectangle {
        id: row
        objectName: "treeRow"
        width: card.width
        height: Math.max(chevron.visible ? chevron.height : 0, frame.implicitHeight)
        anchors.verticalCenter: card.verticalCenter
        color: Theme.EmbroideryPanelColor

        Item {
            id: spacer
            objectName: "Spacer"
            width: card.node ? card.node.IndentWidth : 0
            height: row.height
        }
        AppLabel {
            id: chevron
            objectName: "treeChevron"
            x: spacer.width
            width: 44
            height: 44
            anchors.verticalCenter: row.verticalCenter
            visible: card.node ? card.node.HasChildren : false
            text: card.node ? card.node.ItemIcon : ""
            color: Theme.PrimaryTextColor
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            TapHandler {
                onTapped: card.node?.ToggleIsExpandedCommand.execute()
            }
        }
        Rectangle {
            id: frame
            objectName: "treeFrame"
            x: spacer.width + (chevron.visible ? chevron.width : 0)
            width: row.width - x
            height: row.height
            implicitHeight: frameContent.implicitHeight
            radius: 12
            color: card.node ? card.node.IconBackgroundColor : "transparent"

            Row {
                id: frameContent
                anchors.verticalCenter: frame.verticalCenter
                leftPadding: card.titleMargin
                rightPadding: card.titleMargin
                AppLabel {
                    objectName: "treeGlyph"
                    visible: card.showsTypeGlyph
                    width: 44
                    height: 44
                    text: card.node ? card.node.ItemTypeIcon : ""
                    color: card.node ? card.node.IconColor : Theme.PrimaryTextColor
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 44
                }
                AppLabel {
                    objectName: "treeTitle"
                    anchors.verticalCenter: frameContent.verticalCenter
                    styleClass: ["LabelBody2"]
                    text: card.node ? card.node.Title : ""
                    color: card.node ? card.node.IconColor : Theme.PrimaryTextColor
                    verticalAlignment: Text.AlignVCenter
                }
            }
            TapHandler {
                onTapped: card.nodeView?.selectCommand?.execute(card.node)
            }
        }
    }
}
