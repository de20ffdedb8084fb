import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The library page's design area: the heading with its search button (or the
// search box while open), the search result line, the design cards wrapping
// to the width, "Loading..." while a further page comes, and the preview of
// the selected design at the right. Scrolling down to the end asks for the
// next page; a change of the card area keeps the selected card's row at the top.
Item {
    id: view
    // The library page's view model; shown with any other (the example
    // region) the view stays empty and loads nothing.
    required property QtObject vm
    readonly property CraftingMachineLibraryPageViewModel lib:
        vm instanceof CraftingMachineLibraryPageViewModel ? vm : null

    objectName: "libraryFilesView"

    // What the previous scroll event saw.
    property int lastYScroll: 0
    property real scrollViewWidth: 0
    // The height and the card count when more was last asked for: until the
    // cards it brought are laid out, the old height still reads as the end.
    property real requestedHeight: -1
    property int requestedCount: -1

    function mayLoadMore() {
        if (scroll.contentHeight !== requestedHeight)
            return true
        // A request that brought nothing may be made again.
        return !(lib?.IsBusy ?? false) && (lib?.LibraryFiles?.Count ?? 0) === requestedCount
    }

    function scrolled() {
        if (scrollViewWidth === scroll.width) {
            const y = Math.trunc(scroll.contentY)
            const end = Math.trunc(scroll.contentHeight - scroll.height)
            if (y > lastYScroll && end < y + 10 && mayLoadMore()) {
                requestedHeight = scroll.contentHeight
                requestedCount = lib?.LibraryFiles?.Count ?? 0
                lib?.LoadMoreFiles()
            }
            lastYScroll = y
        }
        scrollViewWidth = scroll.width
    }

    function keepSelectedInView() {
        const selected = lib?.SelectedFile ?? null
        if (!selected || cards.count === 0)
            return
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i)
            if (card && card.record === selected) {
                const last = Math.max(0, scroll.contentHeight - scroll.height)
                scroll.contentY = Math.min(Math.max(0, card.y), last)
                return
            }
        }
    }

    // Column 0: heading, result line and cards.
    Item {
        id: listColumn
        anchors.left: view.left
        anchors.top: view.top
        anchors.bottom: view.bottom
        anchors.right: shadow.left

        Item {
            id: headingBar
            objectName: "headingBar"
            width: listColumn.width
            height: 60

            AppLabel {
                objectName: "categoryPath"
                x: 8
                width: headingBar.width - 16 - searchButton.width - 8
                height: headingBar.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                styleClass: ["LabelPanelSubHeading"]
                visible: !(view.lib?.IsSearchVisible ?? false)
                text: view.lib?.CategoryPath ?? ""
            }
            Rectangle {
                id: searchButton
                objectName: "showSearch"
                anchors.right: headingBar.right
                anchors.rightMargin: 8
                anchors.verticalCenter: headingBar.verticalCenter
                width: 44
                height: 44
                radius: 12
                color: Theme.PanelTextboxBackground
                border.color: Theme.PanelTextboxBorder
                visible: !(view.lib?.IsSearchVisible ?? false)
                AppLabel {
                    anchors.centerIn: parent
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 36
                    color: Theme.PrimaryTextColor
                    text: "\ue9a6"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.lib?.ShowSearchCommand()
                }
            }
            SearchEntryView {
                id: searchBox
                objectName: "searchBox"
                x: 8
                y: 8
                width: headingBar.width - 16
                visible: view.lib?.IsSearchVisible ?? false
                value: view.lib?.SearchText ?? ""
                onValueChanged: if (view.lib) view.lib.SearchText = value
                textChangedCommand: view.lib?.SearchTextChangedCommand ?? null
                closeCommand: view.lib?.SearchCloseCommand ?? null
            }
        }
        AppLabel {
            id: resultLine
            objectName: "searchTextResults"
            anchors.top: headingBar.bottom
            anchors.topMargin: 16
            x: 8
            styleClass: ["CanvasLabel"]
            font.pixelSize: 30
            color: Theme.PrimaryTextColor
            visible: view.lib?.IsSearchTextResultsVisible ?? false
            text: view.lib?.SearchTextResults ?? ""
        }

        Flickable {
            id: scroll
            objectName: "LibraryFileScrollVw"
            anchors.left: listColumn.left
            anchors.right: listColumn.right
            anchors.top: resultLine.visible ? resultLine.bottom : headingBar.bottom
            anchors.bottom: listColumn.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 24
            clip: true
            contentWidth: width
            contentHeight: scrollContent.height
            boundsBehavior: Flickable.StopAtBounds
            onContentYChanged: view.scrolled()
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: scrollContent
                width: scroll.width

                Flow {
                    id: collection
                    objectName: "LibraryFileCollection"
                    width: scrollContent.width
                    // After the layout has settled, so the card's place is its new one.
                    onHeightChanged: Qt.callLater(view.keepSelectedInView)
                    onWidthChanged: Qt.callLater(view.keepSelectedInView)

                    Repeater {
                        id: cards
                        model: view.lib?.LibraryFiles ?? null
                        // A 168 x 256 cell: the card and its margins.
                        Item {
                            id: cell
                            required property int index
                            required property var card
                            readonly property var record: card
                            objectName: "libraryCard_" + index
                            width: 168
                            height: 256
                            LibraryFileCard {
                                x: 4
                                imageSource: cell.card.ImageSourceOrURI
                                title: cell.card.Title
                                isSelected: cell.card.IsSelected
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: view.lib?.SelectedItemCommand(cell.card)
                            }
                        }
                    }
                }
                Column {
                    objectName: "loadMoreFiles"
                    width: scrollContent.width
                    visible: view.lib?.IsShowingDownloadMoreFilesSpinner ?? false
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
                        running: view.lib?.IsShowingDownloadMoreFilesSpinner ?? false
                        palette.dark: Theme.AccentColor
                    }
                }
            }
        }
    }

    // Column 1: eight wide always; the shadow before the preview only while it shows.
    Rectangle {
        id: shadow
        objectName: "previewShadow"
        anchors.top: view.top
        anchors.bottom: view.bottom
        anchors.right: previewCell.left
        width: 8
        visible: view.lib?.IsPreviewVisible ?? false
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.5; color: "transparent" }
            GradientStop { position: 1; color: Theme.ShadowColorWithAlpha }
        }
    }
    // Column 2: the preview, 272 wide while it shows.
    Rectangle {
        id: previewCell
        objectName: "previewCell"
        anchors.top: view.top
        anchors.bottom: view.bottom
        anchors.right: view.right
        width: view.lib?.IsPreviewVisible ?? false ? 272 : 0
        visible: view.lib?.IsPreviewVisible ?? false
        color: Theme.BackgroundColor
        LibraryFilePreviewView {
            vm: view.lib
            height: previewCell.height
        }
    }
}
