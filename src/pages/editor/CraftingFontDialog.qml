import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The font chooser: a card per font with its sample drawn in the font itself
// beside its name, the current font marked and scrolled into view, help,
// Cancel and OK. A tap beside it does nothing. While open it has the keys,
// so none reach the page behind it: the arrows (and Home, End) mark another
// font, Return or Enter is OK, Escape is Cancel.
AppFrame {
    id: dialog

    required property CraftingFontDialogViewModel vm
    property bool closeOnBackdropTap: false
    readonly property bool helpMode: dialog.vm ? dialog.vm.IsInHelpMode : false
    readonly property string fontItemKey: "FontItemKey"

    implicitWidth: 528
    implicitHeight: 691
    padding: 0
    cornerRadius: 16
    styleClass: ["EmbroideryPanel"]

    // The window less 60 a side, at most 528 x 691.
    DialogFrameSizer { frame: dialog; maxFrameWidth: 528; maxFrameHeight: 691 }

    Item {
        id: mainGrid
        objectName: "mainGrid"
        anchors.fill: parent

        Column {
            id: mainStack
            objectName: "mainStack"
            anchors.fill: parent
            topPadding: 32
            leftPadding: 32
            rightPadding: 32
            bottomPadding: 16
            spacing: 24

            AppLabel {
                objectName: "fontDialogTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                height: implicitHeight + 8
                styleClass: ["LabelPanelHeadingT"]
                text: Tr.tr("crafting_font_dialog_label_title")
                HelpView.topic: "helpid_crafting_font_dialog_label_font_select"
            }

            Rectangle {
                id: innerFrame
                objectName: "innerFrame"
                width: mainStack.width - mainStack.leftPadding - mainStack.rightPadding
                height: Math.max(0, mainStack.height - mainStack.topPadding - mainStack.bottomPadding
                                    - mainStack.spacing * 2 - mainStack.children[0].height - buttons.height)
                radius: 12
                clip: true
                color: "transparent"
                border.width: 1
                border.color: Theme.PanelButtonPressedBackground
                HelpView.topic: "helpid_crafting_font_dialog_label_font_list"

                Flickable {
                    id: scrollView
                    objectName: "scrollView"
                    x: 8
                    y: 4
                    width: innerFrame.width - 16
                    height: innerFrame.height - 8
                    clip: true
                    contentWidth: width
                    contentHeight: stackFontItem.height
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    // A machine with many fonts gives a list taller than the frame.
                    Controls.ScrollBar.vertical: Controls.ScrollBar { policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded }

                    Column {
                        id: stackFontItem
                        objectName: "stackFontItem"
                        anchors.horizontalCenter: parent.horizontalCenter
                        padding: 4
                        spacing: 4

                        Repeater {
                            id: cells
                            model: dialog.vm ? dialog.vm.FontItemsSource : null
                            delegate: Rectangle {
                                id: cell
                                required property int index
                                required property CraftingFontItem item
                                readonly property bool selected: cell.item ? cell.item.IsSelected : false
                                objectName: "fontCell" + index
                                width: 432
                                height: 32
                                radius: 6
                                clip: true
                                color: cell.selected ? Theme.PanelButtonPressedBackground : Theme.BackgroundColor

                                // Columns 160* : 240* of the 384 left by the padding and spacing.
                                CraftingFontPreviewView {
                                    objectName: "sample" + cell.index
                                    x: 16 + 2
                                    y: 2
                                    width: 384 * 160 / 400 - 4
                                    height: cell.height - 4
                                    source: cell.item
                                    textColor: cell.selected ? Theme.PanelButtonPressedText : Theme.PrimaryTextColor
                                }
                                AppLabel {
                                    objectName: "name" + cell.index
                                    x: 16 + 384 * 160 / 400 + 16
                                    width: 384 * 240 / 400
                                    anchors.verticalCenter: parent.verticalCenter
                                    padding: 2
                                    styleClass: ["LabelBody2T"]
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    // Faded beside the samples, but whole on the highlight, where it must read.
                                    opacity: cell.selected ? 1 : 0.5
                                    color: cell.selected ? Theme.PanelButtonPressedText : Theme.PrimaryTextColor
                                    text: cell.item ? cell.item.Name : ""
                                }
                                TapHandler {
                                    onTapped: if (dialog.vm) dialog.vm.FontItemTappedCmd.execute(cell.item)
                                }
                            }
                        }
                    }
                }
            }

            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: mainStack.rightPadding
                spacing: 16
                AppButton {
                    objectName: "cancel"
                    width: 132
                    height: 42
                    styleClass: ["CancelButton"]
                    text: Tr.tr("emb_btn_cancel")
                    HelpView.topic: "helpid_crafting_font_dialog_btn_cancel"
                    onClicked: if (dialog.vm) dialog.vm.CloseCmd.execute(0)
                }
                AppButton {
                    objectName: "confirm"
                    width: 132
                    height: 42
                    styleClass: ["OKButton"]
                    text: Tr.tr("emb_btn_ok")
                    HelpView.topic: "helpid_crafting_font_dialog_btn_ok"
                    onClicked: if (dialog.vm) dialog.vm.CloseCmd.execute(1)
                }
            }
        }

        Rectangle {
            objectName: "help"
            x: mainGrid.width - width - 8
            y: 8
            width: 44
            height: 44
            radius: 12
            color: dialog.vm ? dialog.vm.HelpButtonBackgroundColor : "transparent"
            HelpView.topic: "not_a_helpid_toggle_help_mode"
            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\ue94b"
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                color: dialog.vm ? dialog.vm.HelpButtonIconColor : Theme.PrimaryTextColor
            }
            TapHandler { onTapped: if (dialog.vm) dialog.vm.ToggleHelpMode() }
        }
    }
    HelpView {
        anchors.fill: parent
        searchElement: mainGrid
        isInHelpMode: dialog.helpMode
        helpCommand: dialog.vm ? dialog.vm.HelpCommandObject : null
    }

    // Whether the selected card lies within the list's first screenful; when
    // not, scrolls just far enough. False while the list is not laid out yet
    // or the selected font has no single card.
    function scrollToSelected() {
        if (!dialog.vm || scrollView.height <= 0 || stackFontItem.height <= 0)
            return false;
        const selected = dialog.vm.SelectedFontItem;
        let found = null;
        let count = 0;
        for (let i = 0; i < cells.count; ++i) {
            const cell = cells.itemAt(i);
            if (cell && cell.item && cell.item === selected) {
                found = cell;
                ++count;
            }
        }
        if (count !== 1 || !cells.itemAt(0))
            return false;
        const padding = stackFontItem.topPadding + stackFontItem.bottomPadding;
        const listTop = cells.itemAt(0).y;
        const listBottom = listTop + scrollView.height - padding;
        const itemTop = found.y;
        const itemBottom = found.y + found.height;
        if (itemTop >= listTop && listBottom >= itemBottom)
            return true;
        const up = itemTop - listTop;
        const down = itemBottom - listBottom;
        let choice = 0;
        if (up > 0 && down > 0)
            choice = Math.min(up, down);
        else if (up > 0)
            choice = up;
        else if (down > 0)
            choice = down;
        scrollView.contentY = choice;
        return true;
    }

    // Each NeedsScroll starts its own run of at most ten tries, 100 ms apart.
    Component {
        id: scrollRequest
        Timer {
            property int attempts: 0
            interval: 100
            repeat: true
            running: true
            onTriggered: {
                ++attempts;
                if (dialog.scrollToSelected() || attempts === 10) {
                    stop();
                    destroy();
                }
            }
        }
    }
    // Followed through a property: a Connections handler cannot name the
    // upper-case notify signal on this Qt. Once the view model has finished,
    // the dialog no longer follows it.
    // The card of the marked font, -1 without one.
    function selectedCell() {
        const selected = dialog.vm ? dialog.vm.SelectedFontItem : null;
        for (let i = 0; selected && i < cells.count; ++i) {
            const cell = cells.itemAt(i);
            if (cell && cell.item === selected)
                return i;
        }
        return -1;
    }
    function markCell(index) {
        if (!dialog.vm || cells.count === 0)
            return;
        const cell = cells.itemAt(Math.max(0, Math.min(cells.count - 1, index)));
        if (!cell || !cell.item)
            return;
        dialog.vm.FontItemTappedCmd.execute(cell.item);
        // The marked card scrolls into sight.
        const pad = stackFontItem.topPadding;
        if (cell.y - pad < scrollView.contentY)
            scrollView.contentY = Math.max(0, cell.y - pad);
        else if (cell.y + cell.height + pad > scrollView.contentY + scrollView.height)
            scrollView.contentY = Math.min(Math.max(0, scrollView.contentHeight - scrollView.height),
                                           cell.y + cell.height + pad - scrollView.height);
    }
    Keys.onPressed: (event) => {
        // Everything typed is the dialog's; nothing goes on to the page behind.
        event.accepted = true;
        if (!dialog.vm)
            return;
        const rows = Math.max(1, Math.floor(scrollView.height / 36));
        const at = dialog.selectedCell();
        switch (event.key) {
        case Qt.Key_Down: dialog.markCell(at + 1); break;
        case Qt.Key_Up: dialog.markCell(at < 0 ? cells.count - 1 : at - 1); break;
        case Qt.Key_Home: dialog.markCell(0); break;
        case Qt.Key_End: dialog.markCell(cells.count - 1); break;
        case Qt.Key_PageDown: dialog.markCell(at + rows); break;
        case Qt.Key_PageUp: dialog.markCell(at - rows); break;
        case Qt.Key_Return:
        case Qt.Key_Enter: dialog.vm.CloseCmd.execute(1); break;
        case Qt.Key_Escape: dialog.vm.CloseCmd.execute(0); break;
        default: break;
        }
    }

    readonly property int needsScroll: dialog.vm && !dialog.vm.DialogIsFinished ? dialog.vm.NeedsScroll : 0
    onNeedsScrollChanged: if (needsScroll > 0) scrollRequest.createObject(dialog)
    Component.onCompleted: {
        if (needsScroll > 0)
            scrollRequest.createObject(dialog);
        // Once the dialog service has placed it in the window.
        Qt.callLater(() => dialog.forceActiveFocus(Qt.PopupFocusReason));
    }
}
