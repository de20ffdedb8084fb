import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The font chooser: one row per font with its sample drawn in the font
// itself, the selected row marked and scrolled into view, help, Cancel and OK.
Rectangle {
    id: dialog
    required property CraftingFontDialogViewModel vm
    implicitWidth: 440
    implicitHeight: 520
    radius: 16
    color: Theme.PanelBackground

    // The window less 60 a side, at most 528 x 691.
    DialogFrameSizer { frame: dialog; maxFrameWidth: 528; maxFrameHeight: 691 }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Item {
            width: parent.width
            height: 40
            AppLabel {
                objectName: "fontDialogTitle"
                anchors.centerIn: parent
                styleClass: ["FramesSubHeading"]
                text: Tr.tr("crafting_font_dialog_label_title")
            }
            PopupHelpToggle {
                objectName: "help"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 36
                height: 36
                radius: 18
                color: dialog.vm.HelpButtonBackgroundColor
                border.color: Theme.PanelButtonBorder
                iconColor: dialog.vm.HelpButtonIconColor
                onToggled: dialog.vm.ToggleHelpMode()
            }
        }

        ListView {
            id: rows
            objectName: "rows"
            width: parent.width
            height: parent.height - 40 - 48 - 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.vm.FontItemsSource
            delegate: Rectangle {
                id: row
                required property int index
                required property QtObject item
                objectName: "fontRow" + index
                width: rows.width
                height: 60
                radius: 8
                color: item.IsSelected ? Theme.ButtonHighlightColor : "transparent"
                border.color: item.IsSelected ? Theme.PanelButtonBorder : "transparent"
                Column {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Image {
                        objectName: "sample" + row.index
                        cache: false
                        source: row.item.SamplePicture
                    }
                    AppLabel {
                        styleClass: ["LabelCaptionLight"]
                        text: row.item.Name
                    }
                }
                TapHandler { onTapped: dialog.vm.FontItemTappedCmd.execute(row.item) }
            }
        }

        Row {
            spacing: 12
            AppButton {
                objectName: "cancel"
                width: (dialog.width - 44) / 2
                height: 40
                styleClass: ["CancelButton"]
                text: Tr.tr("cancel_button")
                onClicked: dialog.vm.CloseCmd.execute(0)
            }
            AppButton {
                objectName: "confirm"
                width: (dialog.width - 44) / 2
                height: 40
                text: Tr.tr("ok_button")
                onClicked: dialog.vm.CloseCmd.execute(1)
            }
        }
    }

    function scrollToSelected() {
        const row = dialog.vm.FontItemsSource.indexOf(dialog.vm.SelectedFontItem);
        if (row >= 0)
            rows.positionViewAtIndex(row, ListView.Contain);
    }
    // Followed through a property: a Connections handler cannot name the
    // upper-case notify signal on this Qt, so it never ran.
    readonly property int needsScroll: dialog.vm.NeedsScroll
    onNeedsScrollChanged: dialog.scrollToSelected()
    Component.onCompleted: scrollToSelected()
}
