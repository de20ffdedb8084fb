import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The narrow box before a top-level group's tiles: the group or attached
// glyph; a tap opens or closes the group in place, a drop puts the dragged
// elements first in an open group and last in a closed one. It starts no
// drag of its own.
Item {
    id: header
    required property FilmStripCraftingItem entry
    required property CraftingFilmstripBase strip
    // The resting background, read once by the theme the header is built in.
    property color restingColor
    Component.onCompleted: {
        const dark = Qt.colorEqual(Theme.PrimaryTextColor, Theme.fixedColor("DarkPrimaryTextColor"));
        restingColor = dark ? Theme.BackgroundColor : Theme.PageBackgroundColor;
    }

    visible: entry?.IsVisible ?? false
    width: (entry?.IsVisible ?? false) ? 36 : 0
    height: parent ? parent.height : 88

    AppFrame {
        id: frame
        objectName: "headerFrame"
        // Margins 4, 8, -1, 8: the frame reaches one unit into the group's tile.
        x: 4
        y: 8
        width: header.width - 3
        height: header.height - 16
        backgroundColor: header.entry?.IsSelected ? Theme.EmbroideryHighlightColor : header.restingColor
        borderColor: Theme.ThreadItemBorderColor
        cornerRadius: 0
        leftPadding: 4
        topPadding: 4
        rightPadding: 6
        bottomPadding: 4

        contentItem: Item {
            AppLabel {
                objectName: "headerIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 16
                height: 16
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 16
                horizontalAlignment: Text.AlignHCenter
                color: header.entry?.IconColor ?? "transparent"
                text: header.entry?.CellFirstIcon ?? ""
                AppBox {
                    z: -1
                    anchors.fill: parent
                    color: header.entry?.AreaBackgroundColor ?? "transparent"
                }
            }
        }
    }
    MouseArea {
        objectName: "headerArea"
        anchors.fill: frame
        onClicked: header.strip.vm.Filmstrip.OnSelectGroupItemCommand(header.entry)
    }
    DropArea {
        anchors.fill: frame
        onEntered: header.strip.vm.Filmstrip.OnFilmStripDragOver(header.entry)
        onExited: header.strip.vm.Filmstrip.OnFilmStripDragLeave(header.entry)
        onDropped: header.strip.vm.Filmstrip.OnFilmStripDrop(header.entry)
    }
    CraftingFilmstripDropMarker {
        anchors.right: parent.right
        shown: header.entry?.IsDragOver ?? false
    }
}
