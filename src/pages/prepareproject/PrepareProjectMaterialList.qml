import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The framed list of materials: one card per material, the chosen one in the
// selected colours, and the no-match text over the list while nothing is
// chosen. A tap on a card chooses it; the list keeps no selection of its own.
// It scrolls to the view model's bookmark whenever that changes (the bookmark
// at the top) and once more after it is first laid out (just into view).
AppFrame {
    id: frame

    property PrepareProjectViewModel vm
    property string noMatchText
    property string listTopic

    function scrollToBookmark(mode) {
        const items = frame.vm?.CraftingMaterialItems;
        const row = items && frame.vm.Bookmark ? items.indexOf(frame.vm.Bookmark) : -1;
        if (row >= 0)
            materialView.positionViewAtIndex(row, mode);
    }

    // Where the first layout leaves the list: from the top, the bookmark just into view.
    function bringBookmarkIntoView() {
        materialView.positionViewAtBeginning();
        frame.scrollToBookmark(ListView.Contain);
    }

    // Follows the view model's bookmark: every change scrolls it to the top.
    readonly property CraftingMaterialItem bookmark: frame.vm?.Bookmark ?? null
    onBookmarkChanged: frame.scrollToBookmark(ListView.Beginning)

    padding: 4
    cornerRadius: 12
    backgroundColor: Theme.EmbroideryPanelColor
    borderColor: Theme.DividerColor

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Theme.EmbroideryPanelColor
        HelpView.topic: frame.listTopic

        ListView {
            id: materialView
            objectName: "materialList"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: Controls.ScrollBar {
                objectName: "materialScrollBar"
                policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded
            }
            model: frame.vm?.CraftingMaterialItems ?? null
            delegate: Item {
                id: cell
                required property int index
                required property CraftingMaterialItem item
                objectName: "material_" + index
                width: ListView.view.width
                height: 44

                Rectangle {
                    anchors { fill: parent; margins: 4 }
                    radius: 5
                    border.color: Theme.DividerColor
                    color: (cell.item?.IsSelected ?? false) ? Theme.EmbroideryMenuButtonIconColor : Theme.EmbroideryMenuButtonColor
                    AppLabel {
                        anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                        styleClass: ["LabelBody2"]
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: cell.item?.Text ?? ""
                        color: (cell.item?.IsSelected ?? false) ? Theme.EmbroideryMenuButtonActiveIconColor : Theme.PrimaryTextColor
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: frame.vm?.SetSelectedMaterialItem(cell.item)
                }
            }
            // While the popup lays out, and until the user scrolls, the bookmark is
            // brought into view after each size and as the rows come (the first
            // scroll ran before any size; a popup built over several turns makes
            // its rows after its size).
            property bool userMoved: false
            onMovementStarted: userMoved = true
            function followBookmark() {
                if (height > 0 && count > 0 && !userMoved)
                    Qt.callLater(frame.bringBookmarkIntoView);
            }
            onHeightChanged: followBookmark()
            onCountChanged: followBookmark()
            onContentHeightChanged: followBookmark()
        }
        AppLabel {
            objectName: "noMatchingMaterial"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
            horizontalAlignment: Text.AlignHCenter
            styleClass: ["LabelBody2T"]
            visible: frame.vm !== null && frame.vm.SelectedCraftingMaterial === null
            text: frame.noMatchText
        }
    }
}
