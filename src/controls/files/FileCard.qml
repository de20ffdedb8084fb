import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// One design file as a 160 x 248 tile: the thumbnail, a caption strip with
// the title, the file's kind glyph and the date, and a rounded border over all.
// The selected look takes the selected cell colours; only the unselected look
// dims a file the application cannot open. One tree whose colours and dimming
// follow isSelected, so a switch keeps every value in place.
//
// QML names the card's properties with a lower-case first letter:
// ComparsionId is comparsionId, ImageSource imageSource, IsSelected
// isSelected, IsSupported isSupported, Title title, LastModifiedDateTime
// lastModifiedDateTime, ModifiedDate modifiedDate, ModifiedDateAsText
// modifiedDateAsText, DesignSymbol designSymbol. The card never writes them.
Item {
    id: card

    property string comparsionId: ""
    // Typed: compiled ahead of time, `?? ""` on a var holding a url read it
    // as missing and the card asked for no picture.
    property url imageSource
    property bool isSelected: false
    property bool isSupported: false
    property string title: ""
    // Carried for the hosts; neither look shows them.
    property string lastModifiedDateTime: ""
    property string modifiedDate: ""
    property string modifiedDateAsText: ""
    property string designSymbol: ""

    readonly property color stripColor: isSelected ? Theme.SelectedCellBackground : Theme.CellBackground
    readonly property color textColor: isSelected ? Theme.SelectedCellText : Theme.CellText
    readonly property color borderColor: isSelected ? Theme.SelectedCellBorder : Theme.CellBorder

    implicitWidth: 160
    implicitHeight: 248

    Item {
        id: look
        objectName: "cardLook"
        width: 160
        height: 248
        opacity: card.isSelected || card.isSupported ? 1 : 0.5

        // A design is drawn for a light mat: behind its picture the card is
        // light too, so its dark parts stay readable on a dark theme's card.
        Rectangle {
            objectName: "cardThumbnailBacking"
            x: thumbnail.x + (thumbnail.width - thumbnail.paintedWidth) / 2
            y: thumbnail.y + (thumbnail.height - thumbnail.paintedHeight) / 2
            width: thumbnail.paintedWidth
            height: thumbnail.paintedHeight
            visible: thumbnail.status === Image.Ready
            color: "white"
        }
        Image {
            id: thumbnail
            objectName: "cardThumbnail"
            x: 8
            y: 8
            width: 144
            height: 144
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            // Each picture is published once: nothing to gain from the pixmap cache.
            cache: false
            source: card.imageSource
        }
        // The strip below the 160-high thumbnail row.
        Item {
            id: strip
            y: 160
            width: 160
            height: 88

            // Rounded at the bottom only (0, 0, 9, 9): the top band squares the upper corners.
            Rectangle {
                id: stripBackground
                objectName: "cardStrip"
                anchors.fill: strip
                color: card.stripColor
                radius: 9
                Rectangle {
                    width: stripBackground.width
                    height: stripBackground.radius
                    color: stripBackground.color
                }
            }
            AppLabel {
                objectName: "cardTitle"
                x: 16
                y: 16
                width: strip.width - 32
                styleClass: ["LabelBody2"]
                font.family: Theme.fontFamily("PoppinsLatinRegular")
                font.weight: Theme.fontWeight("PoppinsLatinRegular")
                font.pixelSize: 14
                color: card.textColor
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                text: card.title
            }
            Row {
                objectName: "cardFooter"
                y: strip.height - 32
                height: 32
                AppLabel {
                    objectName: "cardSymbol"
                    width: 32
                    height: 32
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 32
                    color: card.textColor
                    text: card.designSymbol
                }
                AppLabel {
                    objectName: "cardDate"
                    leftPadding: 6
                    bottomPadding: 8
                    height: 32
                    verticalAlignment: Text.AlignBottom
                    styleClass: ["LabelBody2"]
                    font.pixelSize: 8
                    color: card.textColor
                    text: card.modifiedDateAsText
                }
            }
        }
        FrameWithBorderWidth {
            objectName: "cardBorder"
            anchors.fill: look
            padding: 0
            cornerRadius: 12
            borderWidth: 2
            borderColor: card.borderColor
            backgroundColor: "transparent"
        }
    }
}
