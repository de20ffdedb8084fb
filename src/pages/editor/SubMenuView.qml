import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The flyout of the toolbar's menus and of the save button: one 48-unit row
// per entry, glyph and caption, dimmed and deaf while the entry is disabled.
// In help mode the overlay answers a click with the row's topic instead.
AppFrame {
    id: view
    required property CraftingMachineCanvasPageViewModel vm

    styleClass: ["EmbroideryPanel"]
    backgroundColor: Theme.BackgroundColor
    cornerRadius: 12
    leftPadding: 0
    rightPadding: 0
    topPadding: 4
    bottomPadding: 4

    Item {
        id: grid
        objectName: "grid"
        anchors.fill: parent

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: stackLayout.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: stackLayout
                objectName: "stackLayout"
                width: parent.width
                Repeater {
                    model: view.vm.Toolbars.SubMenuItemSource
                    delegate: Item {
                        id: row
                        required property var model
                        readonly property SubMenuItem entry: model.item
                        readonly property real dimmed: entry.ItemEnabled ? 1 : 0.54
                        objectName: "subMenuEntry_" + entry.ItemClassID
                        width: stackLayout.width
                        height: 48
                        enabled: entry.ItemEnabled
                        HelpView.topic: entry.HelpID

                        AppLabel {
                            objectName: "glyph"
                            width: 44
                            height: 48
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: Theme.fontFamily(Theme.FontIcons)
                            font.pixelSize: 44
                            opacity: row.dimmed
                            text: row.entry.ItemIcon
                        }
                        AppLabel {
                            x: 44 + 8
                            width: row.width - x - 24
                            height: 48
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            opacity: row.dimmed
                            text: row.entry.ItemText
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: view.vm.Toolbars.SubMenuItemCommand(row.entry)
                        }
                    }
                }
            }
        }
        HelpView {
            anchors.fill: parent
            searchElement: stackLayout
            isInHelpMode: view.vm.Toolbars.IsHelpModeActivated
            helpCommand: view.vm.Toolbars.HelpCommandObject
        }
    }
}
