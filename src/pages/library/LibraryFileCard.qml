import QtQuick
import Stitchwork.Controls

// One library design as a 160 x 248 tile: the file card's look with neither
// dimming nor footer (a library design always opens and has no date).
//
// QML names the card's properties with a lower-case first letter:
// ImageSource imageSource, IsSelected isSelected, Title title, ModifiedDate
// modifiedDate. The card never writes them.
Item {
    id: card

    property url imageSource
    property bool isSelected: false
    property string title: ""
    // Carried for the host; the card does not show it.
    property string modifiedDate: ""

    implicitWidth: 160
    implicitHeight: 248

    FileCard {
        imageSource: card.imageSource
        isSelected: card.isSelected
        isSupported: true
        title: card.title
    }
}
