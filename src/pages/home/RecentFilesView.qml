import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The home page's file region: the welcome header, the new-canvas tiles, the
// recent projects as wrapping cards (or the notice while the vault
// synchronises), the loading-more indicator, and the preview column while a
// card is selected. A tap selects a card after the tap window; a second tap
// inside the window opens the first card. Scrolling down to the end asks for
// the next page; a change of the card area keeps the selected card in view.
Rectangle {
    id: view
    required property RecentFilesViewModel vm

    color: Theme.EmbroideryPanelColor

    // The header's arrangement, applied 250 ms after the last size change.
    property bool portrait: false
    // One tap window for all cards.
    property int tapCount: 0
    property var tappedItem: null
    // What the previous scroll event saw.
    property int lastYScroll: 0
    property real scrollViewWidth: 0

    onWidthChanged: arrangeTimer.restart()
    onHeightChanged: arrangeTimer.restart()

    Timer {
        id: arrangeTimer
        objectName: "arrangeTimer"
        interval: 250
        onTriggered: view.portrait = view.height > view.width
    }
    Timer {
        id: tapTimer
        interval: 250
        onTriggered: {
            if (view.tapCount > 1)
                view.vm.DoubleTapSelectItemCommand(view.tappedItem)
            else
                view.vm.SelectItemCommand(view.tappedItem)
            view.tapCount = 0
            view.tappedItem = null
        }
    }

    function cardTapped(item) {
        // A further tap of an open window counts for the window's first card.
        if (tapCount >= 1) {
            ++tapCount
            return
        }
        if (!item || !item.IsSupported)
            return
        tappedItem = item
        tapCount = 1
        tapTimer.start()
    }

    function scrolled() {
        if (scrollViewWidth === scrollControl.width) {
            const y = Math.trunc(scrollControl.contentY)
            const end = Math.trunc(scrollControl.contentHeight - scrollControl.height)
            if (y > lastYScroll && end < y + 10)
                vm.LoadMore()
            lastYScroll = y
        }
        scrollViewWidth = scrollControl.width
    }

    function keepSelectedInView() {
        const selected = vm.SelectedFile
        if (!selected)
            return
        for (let i = 0; i < cards.count; ++i) {
            const holder = cards.itemAt(i)
            if (holder && holder.card === selected) {
                const top = holder.mapToItem(scrollContent, 0, 0).y
                const last = Math.max(0, scrollControl.contentHeight - scrollControl.height)
                scrollControl.contentY = Math.min(Math.max(0, top), last)
                return
            }
        }
    }

    // A new-canvas tile: a glyph over its caption.
    component CanvasTile: Rectangle {
        id: tile
        property string glyph
        property string caption
        property int glyphSize: 64
        signal tapped()

        implicitWidth: Math.max(glyphLabel.implicitWidth, captionLabel.implicitWidth) + 32
        implicitHeight: 96
        radius: 12
        color: Theme.EmbroideryMenuButtonColor

        AppLabel {
            id: glyphLabel
            anchors.horizontalCenter: tile.horizontalCenter
            anchors.top: tile.top
            anchors.topMargin: 4
            height: tile.height - 4 - 8 - 20
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: tile.glyphSize
            color: Theme.PrimaryTextColor
            text: tile.glyph
        }
        AppLabel {
            id: captionLabel
            anchors.horizontalCenter: tile.horizontalCenter
            anchors.bottom: tile.bottom
            anchors.bottomMargin: 8
            height: 20
            verticalAlignment: Text.AlignBottom
            styleClass: ["LabelBody2T"]
            text: tile.caption
        }
        MouseArea {
            anchors.fill: tile
            onClicked: tile.tapped()
        }
    }

    Item {
        id: leftColumn
        anchors.left: view.left
        anchors.top: view.top
        anchors.bottom: view.bottom
        anchors.right: previewColumn.visible ? previewColumn.left : view.right

        Grid {
            id: welcomeHeader
            objectName: "welcomeHeader"
            anchors.horizontalCenter: leftColumn.horizontalCenter
            anchors.top: leftColumn.top
            anchors.topMargin: 16
            columns: view.portrait ? 1 : 3
            columnSpacing: 8
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            AppLabel {
                objectName: "welcome_label"
                styleClass: ["CanvasLabel"]
                horizontalAlignment: Text.AlignHCenter
                text: view.vm.WelcomeToCraftingTextStart
                visible: text.length > 0
            }
            AppLabel {
                objectName: "brandGlyph"
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 80
                color: Theme.PrimaryTextColor
                text: "\ue9b4"
            }
            AppLabel {
                objectName: "crafting_label"
                styleClass: ["CanvasLabel"]
                horizontalAlignment: Text.AlignHCenter
                text: view.vm.WelcomeToCraftingTextEnd
                visible: text.length > 0
            }
        }
        AppBox {
            id: divider
            styleClass: ["PanelDivider"]
            anchors.left: leftColumn.left
            anchors.right: leftColumn.right
            anchors.top: welcomeHeader.bottom
            anchors.leftMargin: 32
            anchors.rightMargin: 32
            anchors.topMargin: 24
        }

        Flickable {
            id: scrollControl
            objectName: "ScrollControl"
            anchors.left: leftColumn.left
            anchors.right: leftColumn.right
            anchors.top: divider.bottom
            anchors.bottom: leftColumn.bottom
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            clip: true
            contentWidth: width
            contentHeight: scrollContent.height
            boundsBehavior: Flickable.StopAtBounds
            onContentYChanged: view.scrolled()
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: scrollContent
                width: scrollControl.width
                spacing: 6

                Column {
                    id: headerStack
                    objectName: "HeaderStackLayout"
                    width: scrollContent.width
                    spacing: 32

                    AppLabel {
                        anchors.horizontalCenter: headerStack.horizontalCenter
                        topPadding: 48
                        styleClass: ["LabelPanelSubHeadingT"]
                        text: Tr.tr("crafting_recent_create_new_canvas")
                    }
                    Column {
                        anchors.horizontalCenter: headerStack.horizontalCenter
                        spacing: 8
                        Grid {
                            id: outerStack
                            objectName: "outerStack"
                            anchors.horizontalCenter: parent.horizontalCenter
                            columns: view.portrait ? 1 : 2
                            spacing: 8
                            horizontalItemAlignment: Grid.AlignHCenter
                            Row {
                                spacing: 8
                                CanvasTile {
                                    objectName: "tileLargePortrait"
                                    glyph: "\uea56"
                                    caption: "24\" x 12\""
                                    onTapped: view.vm.LargePortraitCanvasSize()
                                }
                                CanvasTile {
                                    objectName: "tileLargeLandscape"
                                    glyph: "\uea55"
                                    caption: "12\" x 24\""
                                    onTapped: view.vm.LargeLandscapeCanvasSize()
                                }
                            }
                            Row {
                                spacing: 8
                                CanvasTile {
                                    objectName: "tileLarge"
                                    glyph: "\uea57"
                                    caption: "24\" x 24\""
                                    onTapped: view.vm.LargeCanvasSize()
                                }
                                CanvasTile {
                                    objectName: "tileSmall"
                                    glyph: "\uea54"
                                    caption: "12\" x 12\""
                                    onTapped: view.vm.SmallCanvasSize()
                                }
                            }
                        }
                        CanvasTile {
                            objectName: "tileCustom"
                            anchors.horizontalCenter: parent.horizontalCenter
                            glyph: "\ue9b0"
                            glyphSize: 44
                            caption: Tr.tr("crafting_recent_custom_size")
                            onTapped: view.vm.CustomCanvasSize()
                        }
                    }
                }

                Column {
                    objectName: "syncNotice"
                    width: scrollContent.width
                    visible: view.vm.IsShowingSyncSpinner
                    AppLabel {
                        anchors.horizontalCenter: parent.horizontalCenter
                        topPadding: 64
                        styleClass: ["LabelPanelSubHeadingT"]
                        text: Tr.tr("recent_files_sync_message")
                    }
                    BusyIndicator {
                        objectName: "spinnerFrame"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 96
                        height: 96
                        running: view.vm.IsShowingSyncSpinner
                        palette.dark: Theme.AccentColor
                    }
                }

                Column {
                    objectName: "recentFiles"
                    width: scrollContent.width
                    spacing: 32
                    visible: !view.vm.IsShowingSyncSpinner

                    AppLabel {
                        objectName: "RecentLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        topPadding: 48
                        styleClass: ["LabelPanelSubHeadingT"]
                        text: Tr.tr("recent_files_recent_label")
                    }
                    Flow {
                        id: flexControl
                        objectName: "FlexControl"
                        width: parent.width
                        spacing: 8
                        onWidthChanged: Qt.callLater(view.keepSelectedInView)
                        onHeightChanged: Qt.callLater(view.keepSelectedInView)

                        Repeater {
                            id: cards
                            model: view.vm.RecentFiles
                            delegate: Item {
                                id: holder
                                required property var card
                                required property int index
                                objectName: "fileCard_" + index
                                width: fileCard.implicitWidth
                                height: fileCard.implicitHeight

                                FileCard {
                                    id: fileCard
                                    imageSource: holder.card.ImageSourceOrURI
                                    comparsionId: holder.card.ComparsionId
                                    title: holder.card.Title
                                    lastModifiedDateTime: holder.card.ModifiedDateTime
                                    modifiedDateAsText: holder.card.ModifiedDateAsText
                                    isSelected: holder.card.IsSelected
                                    isSupported: holder.card.IsSupported
                                    designSymbol: holder.card.DesignSymbol
                                }
                                // Every tap counts, the second of a double click too.
                                MouseArea {
                                    anchors.fill: holder
                                    onClicked: view.cardTapped(holder.card)
                                    onDoubleClicked: view.cardTapped(holder.card)
                                }
                            }
                        }
                    }
                    Column {
                        objectName: "loadingMore"
                        width: parent.width
                        visible: view.vm.IsShowingDownloadMoreFilesSpinner
                        AppLabel {
                            anchors.horizontalCenter: parent.horizontalCenter
                            topPadding: 64
                            bottomPadding: 64
                            styleClass: ["LabelPanelSubHeadingT"]
                            text: Tr.tr("recent_files_label_spinner_loading_more_files")
                        }
                        BusyIndicator {
                            objectName: "loadMoreFilesSpinnerFrame"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 96
                            height: 96
                            running: view.vm.IsShowingDownloadMoreFilesSpinner
                            palette.dark: Theme.AccentColor
                        }
                    }
                }
            }
        }
    }

    // The preview column, a soft shadow at its left edge.
    Rectangle {
        id: previewColumn
        objectName: "previewColumn"
        anchors.right: view.right
        anchors.top: view.top
        anchors.bottom: view.bottom
        width: 8 + preview.width
        color: Theme.BackgroundColor
        visible: view.vm.IsRecentFileSelected

        Rectangle {
            width: 8
            height: previewColumn.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1; color: Theme.ShadowColorWithAlpha }
            }
        }
        RecentFilePreviewView {
            id: preview
            vm: view.vm
            x: 8
            height: previewColumn.height
        }
    }
}
