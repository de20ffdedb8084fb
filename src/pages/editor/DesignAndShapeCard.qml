import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// One card of the sample and shape gallery: the entry's picture over its
// name. The chosen entry (ItemSelected) takes the highlight background and the
// active caption colour; the entry the grid holds as current gets the page's
// background behind its card. A tap chooses the entry.
Rectangle {
    id: card

    required property DesignAndShapeCategory item
    required property int index
    property bool current: false
    signal chosen(DesignAndShapeCategory item)

    color: card.current ? Theme.BackgroundColor : "transparent"

    Rectangle {
        objectName: "tile"
        anchors { fill: parent; margins: 2 }
        radius: 8
        color: card.item?.ItemSelected ? Theme.EmbroideryHighlightColor : Theme.PanelButtonBackground
        border.color: Theme.PanelButtonBorder
        border.width: 1

        // Padded 4 on every side: the picture, then the caption's row above the bottom padding.
        Image {
            objectName: "picture"
            x: 4
            y: 4
            width: parent.width - 8
            height: parent.height - 8 - name.height
            fillMode: Image.PreserveAspectFit
            // Each picture is published once: nothing to gain from the pixmap cache.
            cache: false
            // Decoded off the window's thread.
            asynchronous: true
            source: card.item?.ImageSource ?? ""
        }
        AppLabel {
            id: name
            objectName: "name"
            x: 4
            y: parent.height - 4 - height
            width: parent.width - 8
            height: 16
            styleClass: ["ListLabelDesc"]
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideRight
            text: card.item?.ItemName ?? ""
            color: card.item?.ItemSelected ? Theme.EmbroideryMenuButtonActiveIconColor : Theme.PrimaryTextColor
        }
    }

    TapHandler { onTapped: card.chosen(card.item) }
}
