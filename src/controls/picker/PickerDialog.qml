import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The list picker ("PickerDialog"): a plain scrolling column of its view
// model's Items, one 48-high row each; a tapped row is the answer. It marks no
// current value and has no cancel button: a tap on the mask closes it without
// a choice. It keeps 24 clear of the window's edges, so a long list scrolls
// inside it; the limit follows the window as it grows and shrinks.
// While open it has the keys, so none reach the page behind it: the arrows
// (and Home, End) move a marked row, Return or Enter picks it, Escape closes
// without a choice.
Rectangle {
    id: dialog

    required property PickerDialogViewModel vm
    // The row the keys marked; none until an arrow is pressed.
    property int keyRow: -1
    readonly property int rowCount: dialog.vm.Items.length
    readonly property real margin: 24
    readonly property real windowWidth: parent ? parent.width : 360 + 2 * margin
    readonly property real windowHeight: parent ? parent.height : Infinity

    width: Math.max(0, Math.min(360, windowWidth - 2 * margin))
    height: Math.max(0, Math.min(rows.implicitHeight + scroller.anchors.topMargin + scroller.anchors.bottomMargin,
                                 windowHeight - 2 * margin))
    radius: 16
    color: Theme.PanelBackground
    clip: true

    // Once the dialog service has placed it in the window.
    Component.onCompleted: Qt.callLater(() => dialog.forceActiveFocus(Qt.PopupFocusReason))

    function markRow(row) {
        if (dialog.rowCount === 0)
            return;
        dialog.keyRow = Math.max(0, Math.min(dialog.rowCount - 1, row));
        // The marked row scrolls into sight.
        const flick = scroller.contentItem;
        const top = rows.topPadding + dialog.keyRow * 48;
        if (top < flick.contentY)
            flick.contentY = top;
        else if (top + 48 > flick.contentY + flick.height)
            flick.contentY = top + 48 - flick.height;
    }
    Keys.onPressed: (event) => {
        // Everything typed is the list's; nothing goes on to the page behind.
        event.accepted = true;
        switch (event.key) {
        case Qt.Key_Down: dialog.markRow(dialog.keyRow + 1); break;
        case Qt.Key_Up: dialog.markRow(dialog.keyRow < 0 ? dialog.rowCount - 1 : dialog.keyRow - 1); break;
        case Qt.Key_Home: dialog.markRow(0); break;
        case Qt.Key_End: dialog.markRow(dialog.rowCount - 1); break;
        case Qt.Key_PageDown: dialog.markRow(dialog.keyRow + Math.max(1, Math.floor(scroller.height / 48))); break;
        case Qt.Key_PageUp: dialog.markRow(dialog.keyRow - Math.max(1, Math.floor(scroller.height / 48))); break;
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (dialog.keyRow >= 0 && dialog.keyRow < dialog.rowCount)
                dialog.vm.Selected(dialog.vm.Items[dialog.keyRow]);
            break;
        case Qt.Key_Escape: dialog.vm.Close(); break;
        default: break;
        }
    }

    ScrollView {
        id: scroller
        objectName: "PickerScroll"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.rightMargin: 8
        anchors.bottomMargin: 8
        contentWidth: availableWidth

        Column {
            id: rows
            width: scroller.availableWidth
            topPadding: 8
            bottomPadding: 8
            spacing: 0

            Repeater {
                model: dialog.vm.Items
                delegate: PressFeedback {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "row_" + index
                    width: rows.width
                    height: 48
                    normalColor: row.index === dialog.keyRow ? Theme.ButtonHighlightColor : Theme.PanelBackground
                    pressedColor: Theme.ButtonHighlightColor
                    onTapped: dialog.vm.Selected(row.modelData)

                    AppLabel {
                        objectName: "RowText"
                        anchors.fill: parent
                        leftPadding: 16
                        rightPadding: 16
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: row.modelData ? row.modelData.Text : ""
                    }
                }
            }
        }
    }
}
