import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The gallery of sample designs or basic shapes: a thumbnail per entry, one
// selection, Cancel and Apply. In help mode a tap shows the part's help topic.
PopupPage {
    id: popup
    required property DesignsAndShapesPopUpViewModel vm

    function act(topic, action) {
        if (popup.vm.IsInHelpMode)
            popup.vm.HelpCommand(topic)
        else
            action()
    }

    Rectangle {
        id: outermostFrame
        objectName: "galleryFrame"
        anchors.centerIn: parent
        width: 600
        height: 480
        // The page less 60 a side, at most 656 x 691.
        DialogFrameSizer { frame: outermostFrame; maxFrameWidth: 656; maxFrameHeight: 691 }
        radius: 12
        color: Theme.PanelBackground

        AppLabel {
            id: title
            objectName: "galleryTitle"
            anchors { left: parent.left; top: parent.top; leftMargin: 24; topMargin: 20 }
            styleClass: ["FramesSubHeading"]
            text: popup.vm.SampleHeader
            TapHandler { onTapped: popup.act(popup.vm.DesignAndShapeTitileID, function() {}) }
        }

        PopupHelpToggle {
            objectName: "helpToggle"
            anchors { right: parent.right; top: parent.top; rightMargin: 20; topMargin: 16 }
            color: popup.vm.HelpButtonBackgroundColor
            iconColor: popup.vm.HelpButtonIconColor
            onToggled: popup.vm.ToggleHelpMode()
        }

        GridView {
            id: grid
            objectName: "galleryGrid"
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: buttons.top; margins: 20 }
            clip: true
            cellWidth: 104
            cellHeight: 112
            model: popup.vm.SampleData
            delegate: Item {
                id: cell
                required property int index
                required property DesignAndShapeCategory item
                objectName: "galleryItem" + index
                width: grid.cellWidth
                height: grid.cellHeight

                Rectangle {
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 4 }
                    width: 80
                    height: 80
                    radius: 8
                    color: "transparent"
                    border.color: cell.item.ItemSelected ? Theme.AccentColor : Theme.PanelButtonBorder
                    border.width: cell.item.ItemSelected ? 3 : 1
                    Image {
                        anchors.centerIn: parent
                        width: 64
                        height: 64
                        fillMode: Image.PreserveAspectFit
                        // Each picture is published once: nothing to gain from the pixmap cache.
                        cache: false
                        source: cell.item.ImageSource
                    }
                }
                AppLabel {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
                    width: parent.width - 8
                    styleClass: ["LabelCaption"]
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: cell.item.ItemName
                }
                TapHandler {
                    onTapped: popup.act(popup.vm.DesignAndShapeListItemlID,
                                        function() { popup.vm.SelectShapeCommand(cell.item) })
                }
            }
        }

        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; rightMargin: 20; bottomMargin: 20 }
            spacing: 12
            AppButton {
                objectName: "galleryCancel"
                styleClass: ["CancelButton"]
                text: Tr.tr("emb_btn_cancel")
                onClicked: popup.act(popup.vm.DesignAndShapeCancelID, function() { popup.vm.CloseDesignAndShapes() })
            }
            AppButton {
                objectName: "galleryApply"
                text: Tr.tr("emb_multiply_panel_apply")
                onClicked: popup.act(popup.vm.DesignAndShapeApplylID, function() { popup.vm.ApplyDesignAndShapes() })
            }
        }
    }
}
