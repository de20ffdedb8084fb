import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Font cards in both templates, unselected and selected.
Column {
    spacing: 20

    Row {
        spacing: 12
        FontThumbnail { width: 160; height: 170; shortName: "Poppins"; sizeRange: "8 - 72 pt"; properties: "Regular, Bold"
                        previewImage: "qrc:/gallery/pages/font-preview.png"; controlTemplate: Templates.fontThumbnailTemplate }
        FontThumbnail { width: 160; height: 170; shortName: "Brush Script"; sizeRange: "12 - 72 pt"; selected: true
                        properties: "Regular, Bold, Italic, Bold Italic, Condensed, Outline"
                        previewImage: "qrc:/gallery/pages/font-preview.png"; controlTemplate: Templates.fontThumbnailTemplate }
    }

    Row {
        spacing: 12
        FontThumbnail { width: 140; height: 80; previewImageSource: "qrc:/gallery/pages/font-preview.png"
                        controlTemplate: Templates.frameThumbnailTemplate }
        FontThumbnail { width: 140; height: 80; previewImageSource: "qrc:/gallery/pages/font-preview.png"; selected: true
                        controlTemplate: Templates.frameThumbnailTemplate }
    }
}
