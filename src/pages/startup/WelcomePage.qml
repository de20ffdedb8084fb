import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// Greets the signed-in user and offers square tiles into the features. Only
// the crafting tile and the settings button lead to pages of this system; a
// tap on the other tiles leaves the page shown (the failure is logged).
Item {
    id: page
    required property WelcomePageViewModel vm

    // Where a tile stands: the layout's cell, unless the QR tile is missing,
    // when three tiles move up. Width and height take no part.
    function cellOf(name, width, height, qrAvailable) {
        const cells = {
            "designPlacement": [0, 0], "monitor": [0, 1], "qrCode": [1, 0],
            "photo_designer": [1, 1], "crafting": [2, 0], "embroidery": [2, 1]
        }
        if (!qrAvailable) {
            const moved = { "photo_designer": [1, 0], "crafting": [1, 1], "embroidery": [2, 0] }
            if (moved[name] !== undefined)
                return moved[name]
        }
        return cells[name]
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.GradientColorDark
    }

    Flickable {
        objectName: "scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, tiles.y + tiles.height + 16)
        clip: true

        Rectangle {
            objectName: "headerBand"
            width: parent.width
            height: 220
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.GradientColorDark }
                GradientStop { position: 1; color: Theme.GradientColorLight }
            }
        }
        Image {
            objectName: "logo"
            x: 16
            y: 8
            height: 56 - 16
            width: 120
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft
            sourceSize.height: height
            source: "lspLogoLight.svg"
            cache: false
        }
        AppImageButton {
            objectName: "settingsButton"
            x: parent.width - width - 4
            y: (56 - height) / 2
            width: 48
            height: 48
            padding: 12
            cornerRadius: 24
            backgroundColor: "transparent"
            glyph: "\uf013"
            glyphFamily: Theme.FontAwesome
            glyphSize: 24
            glyphColor: Theme.AccentTextColor
            onClicked: ControlServices.navigateTo("SettingsPage")
        }
        Column {
            objectName: "greeting"
            y: 56
            width: parent.width
            height: 120
            padding: 16
            spacing: 0
            Item { width: 1; height: 120 - 32 - nameLine.height - question.height }
            AppLabel {
                id: nameLine
                objectName: "nameLine"
                styleClass: ["LabelHeading1"]
                color: Theme.AccentTextColor
                readonly property var spans: [Tr.tr("welcome_hello"), page.vm.User.FirstName, " ", page.vm.User.LastName]
                text: spans.join("")
            }
            AppLabel {
                id: question
                objectName: "questionLine"
                color: Theme.AccentTextColor
                text: Tr.tr("welcome_intro")
            }
        }

        Item {
            id: tiles
            objectName: "tileGrid"
            readonly property real cell: (width - 32 - 16) / 2
            x: (parent.width - width) / 2
            y: 56 + 120
            width: 380
            height: 3 * cell + 2 * 16

            Repeater {
                model: [
                    { name: "designPlacement", glyph: "\ue9ed", titleKey: "design_placement_title", target: "DesignPlacementMachineListPage", titleMargin: 0 },
                    { name: "monitor", glyph: "\ue9ee", titleKey: "welcome_monitor", target: "MonitorPage" },
                    { name: "qrCode", glyph: "\ue9f1", titleKey: "welcome_qr_code_creator", target: "QRPage" },
                    { name: "photo_designer", glyph: "\ue9b5", titleKey: "welcome_photo_designer", target: "PhotoDesignerPreviewPage" },
                    { name: "crafting", glyph: "\uea24", titleKey: "welcome_label_crafting", target: "" },
                    { name: "embroidery", glyph: "\ue9ac", titleKey: "emb_welcome_label_embroidery_design", target: "EmbroideryPage" }
                ]
                delegate: tileDelegate
            }
        }
    }

    // A square tile in its cell: a rounded frame with an icon and a title.
    Component {
        id: tileDelegate
        AspectRatio {
            id: tile
            required property var modelData
            readonly property string name: modelData.name
            readonly property real titleMargin: modelData.titleMargin ?? 8
            readonly property color inkColor: name === "embroidery" ? Theme.SecondaryTextColor : Theme.PrimaryTextColor
            readonly property var cell: page.cellOf(name, page.width, page.height, page.vm.IsQRCodeAvailable)

            objectName: name
            ratio: 1
            width: tiles.cell
            x: 16 + cell[1] * (tiles.cell + 16)
            y: cell[0] * (tiles.cell + 16)
            visible: name === "qrCode" ? page.vm.IsQRCodeAvailable : name !== "embroidery"
            enabled: name !== "embroidery"

            Rectangle {
                objectName: tile.name + "Frame"
                anchors.fill: parent
                // The crafting tile's frame hides on small screens; its square stays.
                visible: tile.name !== "crafting" || !page.vm.IsPhone
                radius: 16
                clip: true
                color: tap.pressed ? Theme.PageBackgroundColor : Theme.BackgroundColor

                TapHandler {
                    id: tap
                    enabled: tile.enabled
                    onTapped: {
                        if (tile.name === "crafting")
                            page.vm.NavigateToCraftingCommand()
                        else
                            ControlServices.navigateTo(tile.modelData.target)
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: tile.name === "crafting" || tile.name === "embroidery" ? 8 : 12
                    AppLabel {
                        objectName: tile.name + "Icon"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 40
                        height: 40
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.FontIcons
                        font.pixelSize: 40
                        color: tile.inkColor
                        text: tile.modelData.glyph
                    }
                    AppLabel {
                        objectName: tile.name + "Title"
                        x: tile.titleMargin
                        width: parent.width - 2 * tile.titleMargin
                        height: 56
                        styleClass: ["LabelHeading2"]
                        color: tile.inkColor
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: Tr.tr(tile.modelData.titleKey)
                    }
                }
            }
        }
    }
}
