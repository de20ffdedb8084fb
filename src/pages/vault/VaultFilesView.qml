import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The vault page's file area: the album heading and the search button (or the
// search box), the search result line, the wrapping grid of 168 x 256 card
// cells with the loading-more indicator under it, and at the right the
// preview behind a soft shadow while a card is selected. Scrolling down to the
// end asks for the next page; a size change of the grid brings the selected
// card's row to the top. Made with any view model, it shows only a vault
// page's (a region made with another shows an empty area).
Item {
    id: view
    required property var vm
    readonly property CraftingMachineVaultPageViewModel page: vm as CraftingMachineVaultPageViewModel

    objectName: "VaultFiles"

    VaultFilesScroll { id: scrollRules }
    // After the grid has laid its cards out anew.
    Timer {
        id: keepInView
        interval: 1
        onTriggered: view.keepSelectedInView()
    }

    function scrolled() {
        if (!scrollRules.Scrolled(scrollControl.contentY, scrollControl.contentHeight, scrollControl.height,
                                  scrollControl.width) || !page)
            return
        const node = page.PrevSelectedAlbumNode
        page.LoadMoreFiles(page.AlbumTypeNameOf(node), node ? node.ItemClassId : "")
    }

    // Set while the selected card's top lies beyond the content's end: the
    // column under the grid takes its new height only after the grid.
    property bool keepPending: false

    function keepSelectedInView() {
        keepPending = false
        const selected = page ? page.SelectedFile : null
        if (!selected)
            return
        for (let i = 0; i < cards.count; ++i) {
            const holder = cards.itemAt(i)
            if (holder && holder.card === selected) {
                const top = holder.mapToItem(flexControl, 0, 0).y
                scrollControl.contentY = scrollRules.OffsetToShow(top, scrollControl.contentHeight,
                                                                  scrollControl.height)
                keepPending = top > scrollControl.contentHeight - scrollControl.height
                return
            }
        }
    }

    // Column 0, row 0: the heading bar and the search result line.
    Column {
        id: heading
        anchors.left: view.left
        anchors.right: shadow.left
        anchors.top: view.top

        Item {
            objectName: "headingBar"
            width: heading.width
            height: 60

            AppLabel {
                objectName: "categoryPath"
                anchors.left: parent.left
                anchors.right: searchButton.left
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                styleClass: ["LabelPanelSubHeading"]
                visible: !(view.page?.IsSearchVisible ?? false)
                text: view.page?.CategoryPath ?? ""
            }
            Rectangle {
                id: searchButton
                objectName: "searchButton"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 12
                color: Theme.PanelTextboxBackground
                border.color: Theme.PanelTextboxBorder
                visible: !(view.page?.IsSearchVisible ?? false)
                AppLabel {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: -2
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 36
                    color: Theme.PrimaryTextColor
                    text: "\ue9a6"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.page.ShowSearchCommand()
                }
            }
            SearchEntryView {
                objectName: "searchBox"
                x: 8
                y: 8
                width: parent.width - 16
                height: 44
                visible: view.page?.IsSearchVisible ?? false
                value: view.page?.SearchText ?? ""
                textChangedCommand: view.page?.TextChangedCommandObject ?? null
                closeCommand: view.page?.HideSearchCommandObject ?? null
                onValueChanged: if (view.page) view.page.SearchText = value
            }
        }
        AppLabel {
            objectName: "searchTextResults"
            topPadding: 16
            leftPadding: 8
            visible: view.page?.IsSearchTextResultsVisible ?? false
            styleClass: ["CanvasLabel"]
            font.pixelSize: 30
            color: Theme.PrimaryTextColor
            text: view.page?.SearchTextResults ?? ""
        }
    }

    // Column 0, row 1: the cards.
    Flickable {
        id: scrollControl
        objectName: "ScrollControl"
        anchors.left: view.left
        anchors.right: shadow.left
        anchors.top: heading.bottom
        anchors.bottom: view.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 24
        clip: true
        contentWidth: width
        contentHeight: scrollContent.height
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: view.scrolled()
        onContentHeightChanged: if (view.keepPending) view.keepSelectedInView()
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: scrollContent
            width: scrollControl.width

            Flow {
                id: flexControl
                objectName: "FlexControl"
                width: scrollContent.width
                onWidthChanged: keepInView.restart()
                onHeightChanged: keepInView.restart()

                Repeater {
                    id: cards
                    model: view.page ? view.page.VaultFiles : null
                    delegate: Item {
                        id: holder
                        required property var card
                        required property int index
                        objectName: "vaultCard_" + index
                        width: 168
                        height: 256

                        FileCard {
                            x: 4
                            imageSource: holder.card.ImageSourceOrURI
                            comparsionId: holder.card.ComparsionId
                            title: holder.card.Title
                            isSupported: holder.card.IsSupported
                            modifiedDateAsText: holder.card.ModifiedDateAsText
                            modifiedDate: holder.card.ModifiedDate
                            designSymbol: holder.card.DesignSymbol
                            isSelected: holder.card.IsSelected
                        }
                        MouseArea {
                            x: 4
                            width: 160
                            height: 248
                            onClicked: view.page.SelectedItemCommand(holder.card)
                        }
                    }
                }
            }
            Column {
                objectName: "loadingMore"
                width: scrollContent.width
                visible: view.page?.IsShowingDownloadMoreFilesSpinner ?? false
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
                    running: view.page?.IsShowingDownloadMoreFilesSpinner ?? false
                    palette.dark: Theme.AccentColor
                }
            }
        }
    }

    // Column 1: 8 wide always; the shadow shows with the preview, darkest at its right.
    Rectangle {
        id: shadow
        anchors.right: previewCell.visible ? previewCell.left : view.right
        anchors.top: view.top
        anchors.bottom: view.bottom
        width: 8
        visible: view.page?.IsPreviewVisible ?? false
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.5; color: "transparent" }
            GradientStop { position: 1; color: Theme.ShadowColorWithAlpha }
        }
    }

    // Column 2: the preview.
    Rectangle {
        id: previewCell
        objectName: "previewCell"
        anchors.right: view.right
        anchors.top: view.top
        anchors.bottom: view.bottom
        width: preview.width
        color: Theme.BackgroundColor
        visible: view.page?.IsPreviewVisible ?? false

        VaultFilePreviewView {
            id: preview
            vm: view.page
            height: previewCell.height
        }
    }
}
