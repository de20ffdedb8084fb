import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages
import Stitchwork.Editor

// The gallery of sample designs or basic shapes: six columns of cards, one
// chosen at a time, Cancel and OK. With nothing of the kind installed (the
// download was declined or failed) the list says so and Download takes OK's
// place. The frame takes the page less 60 a side, at most 656 x 691. A tap on
// the dimmed background does nothing.
PopupPage {
    id: popup
    required property DesignsAndShapesPopUpViewModel vm
    readonly property DesignsAndShapesPopUpViewModel _viewModel: popup.vm

    content: outermostFrame

    AppFrame {
        id: outermostFrame
        objectName: "galleryFrame"
        anchors.centerIn: parent
        padding: 0
        cornerRadius: 12
        DialogFrameSizer { frame: outermostFrame; maxFrameWidth: 656; maxFrameHeight: 691 }

        Item {
            id: mainGrid
            objectName: "mainGrid"
            anchors { fill: parent; leftMargin: 8; topMargin: 8; rightMargin: 8 }

            Item {
                id: titleRow
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 44
                AppLabel {
                    objectName: "galleryTitle"
                    x: 44
                    width: parent.width - 88
                    height: 32
                    anchors.bottom: parent.bottom
                    styleClass: ["LabelPanelHeading"]
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: popup.vm?.SampleHeader ?? ""
                    HelpView.topic: popup.vm?.DesignAndShapeTitileID ?? ""
                }
                HelpSwitch {
                    objectName: "helpSwitch"
                    anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 8 }
                    color: popup.vm?.HelpButtonBackgroundColor ?? "transparent"
                    iconColor: popup.vm?.HelpButtonIconColor ?? Theme.PrimaryTextColor
                    onToggled: popup.vm?.ToggleHelpMode()
                }
            }

            AppFrame {
                objectName: "galleryListFrame"
                anchors { left: parent.left; right: parent.right; top: titleRow.bottom; bottom: okCancelGrid.top; topMargin: 24; bottomMargin: 16 }
                padding: 0
                cornerRadius: 8
                backgroundColor: "transparent"
                borderColor: Theme.DividerColor
                HelpView.topic: popup.vm?.DesignAndShapeListItemlID ?? ""

                GridView {
                    id: shapeCollectionVw
                    objectName: "galleryGrid"
                    anchors { fill: parent; margins: 1 }
                    clip: true
                    flow: GridView.FlowLeftToRight
                    cellWidth: Math.floor(width / 6)
                    cellHeight: 76
                    currentIndex: -1
                    boundsBehavior: Flickable.StopAtBounds
                    Controls.ScrollBar.vertical: Controls.ScrollBar { policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded }
                    model: popup.vm?.SampleData ?? null
                    delegate: DesignAndShapeCard {
                        objectName: "galleryItem" + index
                        width: shapeCollectionVw.cellWidth
                        height: shapeCollectionVw.cellHeight
                        current: GridView.isCurrentItem
                        onChosen: (item) => {
                            shapeCollectionVw.currentIndex = index;
                            popup.vm?.SelectShapeCommand(item);
                        }
                    }

                    // Cards that arrive while the popup opens are laid out once more after it shows.
                    Timer {
                        id: relayout
                        interval: 10
                        repeat: false
                        running: popup.visible
                        onTriggered: shapeCollectionVw.forceLayout()
                    }
                }

                AppLabel {
                    objectName: "galleryNothingInstalled"
                    anchors.centerIn: parent
                    width: parent.width - 64
                    visible: popup.vm?.NothingInstalled ?? false
                    styleClass: ["LabelBody2"]
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Tr.tr("crafting_error_cannot_find_samples_or_shapes")
                }
            }

            Row {
                id: okCancelGrid
                objectName: "okCancelGrid"
                anchors { right: parent.right; bottom: parent.bottom; bottomMargin: 16 }
                height: 44
                spacing: 16
                AppButton {
                    objectName: "galleryCancel"
                    width: 132
                    height: 44
                    styleClass: ["CancelButton"]
                    text: Tr.tr("emb_btn_cancel")
                    HelpView.topic: popup.vm?.DesignAndShapeCancelID ?? ""
                    onClicked: popup.vm?.CloseDesignAndShapes()
                }
                PrepareProjectOkButton {
                    objectName: "galleryApply"
                    visible: !(popup.vm?.NothingInstalled ?? false)
                    text: Tr.tr("emb_btn_ok")
                    HelpView.topic: popup.vm?.DesignAndShapeApplylID ?? ""
                    onClicked: popup.vm?.ApplyDesignAndShapes()
                }
                PrepareProjectOkButton {
                    objectName: "galleryDownload"
                    visible: popup.vm?.NothingInstalled ?? false
                    enabled: !(popup.vm?.IsDownloading ?? false)
                    text: Tr.tr("crafting_download_question_title")
                    onClicked: popup.vm?.DownloadDesignAndShapes()
                }
            }
        }

        HelpView {
            objectName: "helpOverlay"
            anchors.fill: parent
            searchElement: mainGrid
            isInHelpMode: popup.vm?.IsInHelpMode ?? false
            helpCommand: popup.vm?.HelpCommandObject ?? null
        }
    }
}
