import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The editor's tool column: up to four rounded groups of buttons (a group
// whose list is absent takes no room) that scroll when the work area is
// shorter than the column, with their scroll bar drawn in the margin at the
// column's left while they do. Each click sends its item to the view model.
Item {
    id: view
    required property CraftingMachineCanvasPageViewModel vm

    implicitWidth: groups.implicitWidth
    implicitHeight: groups.implicitHeight

    // The height the page leaves the column. Where the column at its usual
    // gaps would not fit, the gaps narrow (the buttons keep their size), so
    // the last group still shows whole at 1280 x 800.
    property real room: Infinity
    property bool compact: false
    // Where even the narrow gaps leave the last group short (a maximized
    // window of 1280 x 800 under a title bar), the column is drawn a little
    // smaller, down to four fifths; below that it scrolls.
    readonly property real fit: compact && groups.implicitHeight > room && room > 0
                                ? Math.max(0.8, room / groups.implicitHeight) : 1
    // Looked at once things settle: the gaps change the column's own height.
    onRoomChanged: Qt.callLater(view.updateCompact)
    onImplicitHeightChanged: Qt.callLater(view.updateCompact)
    function updateCompact() {
        const compact = view.usualHeight() > view.room;
        if (compact !== view.compact)
            view.compact = compact;
    }
    function usualHeight() {
        let height = 0;
        let shown = 0;
        for (let g = 0; g < groupRepeater.count; ++g) {
            const group = groupRepeater.itemAt(g);
            if (!group || !group.visible)
                continue;
            // From the buttons alone: the groups' own heights follow the gaps.
            const count = group.buttons.count;
            const button = count > 0 ? group.buttons.itemAt(0) : null;
            height += count * (button ? button.implicitHeight : 0) + 4 * Math.max(0, count - 1) + 8;
            ++shown;
        }
        return height + Math.max(0, shown - 1) * 8;
    }

    // The button that shows this very item, or null.
    function lookupElementByItem(item) {
        if (!item)
            return null;
        for (let g = 0; g < groupRepeater.count; ++g) {
            const buttons = groupRepeater.itemAt(g).buttons;
            for (let i = 0; i < buttons.count; ++i) {
                const button = buttons.itemAt(i);
                if (button && button.item === item)
                    return button;
            }
        }
        return null;
    }
    function getScrollY() { return scrollView.contentY; }

    Flickable {
        id: scrollView
        objectName: "scrollView"
        anchors.fill: parent
        contentWidth: width
        contentHeight: groups.implicitHeight * view.fit
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // In the page's margin left of the buttons: it covers none of them
        // and leaves the strip beside the ruler to the canvas.
        ScrollBar.vertical: ScrollBar {
            objectName: "toolScrollBar"
            parent: view
            x: -7
            width: 6
            height: view.height
            padding: 0
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            // In the text colour: the style's grey vanishes on the page's grey.
            contentItem: Rectangle {
                implicitWidth: 6
                radius: 3
                color: Qt.rgba(Theme.PrimaryTextColor.r, Theme.PrimaryTextColor.g, Theme.PrimaryTextColor.b, 0.45)
            }
        }

        Column {
            id: groups
            objectName: "toolGroups"
            scale: view.fit
            transformOrigin: Item.TopLeft
            spacing: view.compact ? 4 : 8
            Repeater {
                id: groupRepeater
                model: [view.vm.Toolbars.ToolbarItemSource, view.vm.Toolbars.SelectionToolgroupItemSource,
                    view.vm.Toolbars.ClipboardToolgroupItemSource, view.vm.Toolbars.FinalToolgroupItemSource]
                delegate: AppFrame {
                    id: group
                    required property var modelData
                    required property int index
                    readonly property alias buttons: buttonRepeater
                    objectName: "toolGroup" + index
                    visible: modelData !== null && modelData !== undefined
                    styleClass: ["EmbroideryPanel"]
                    cornerRadius: 12
                    padding: 4
                    topPadding: view.compact ? 2 : 4
                    bottomPadding: view.compact ? 2 : 4
                    Column {
                        spacing: view.compact ? 0 : 4
                        Repeater {
                            id: buttonRepeater
                            model: group.modelData
                            delegate: ToolbarButtonWithOverlay {
                                required property var model
                                item: model.item
                                command: function(item) { view.vm.Toolbars.ToolbarSelectedItemCommand(item) }
                            }
                        }
                    }
                }
            }
        }
    }
}
