import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The list picker ("PickerDialog"): a plain scrolling column of its view
// model's Items, one 48-high row each; a tapped row is the answer. It marks no
// current value and has no cancel button: a tap on the mask closes it without
// a choice. It keeps 24 clear of the window's edges, so a long list scrolls
// inside it; the limit follows the window as it grows and shrinks.
Rectangle {
    id: dialog

    required property PickerDialogViewModel vm
    readonly property real margin: 24
    readonly property real windowWidth: parent ? parent.width : 360 + 2 * margin
    readonly property real windowHeight: parent ? parent.height : Infinity

    width: Math.max(0, Math.min(360, windowWidth - 2 * margin))
    height: Math.max(0, Math.min(rows.implicitHeight + scroller.anchors.topMargin + scroller.anchors.bottomMargin,
                                 windowHeight - 2 * margin))
    radius: 16
    color: Theme.PanelBackground
    clip: true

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
                    normalColor: Theme.PanelBackground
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
