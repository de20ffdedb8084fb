import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The multiply page: a strip of three method tiles (horizontal, vertical,
// tiles) and, until one is chosen, the hint to choose one; once chosen, the
// method's title, its horizontal and/or vertical settings (horizontal above)
// and the Group switch, which scroll in a short window, and below them, always
// in sight, Cancel and Apply. The tiles take their colours from their items,
// which follow the chosen method and the theme.
Item {
    id: panel
    // The editor's view model; without one the strip is empty.
    property var vm: null

    readonly property int method: panel.vm?.Multiply.MultiplySelectionState ?? 0

    Rectangle {
        id: strip
        objectName: "multiplyStrip"
        width: methods.width
        height: 44
        radius: 12
        color: Theme.EmbroideryMenuButtonColor

        Row {
            id: methods
            Repeater {
                model: panel.vm?.Multiply.MultiplyPanelItemSource ?? null
                delegate: Rectangle {
                    id: tile
                    required property var model
                    readonly property ToolbarItems item: model.item
                    objectName: "multiply_" + item.ItemClassID
                    width: 73
                    height: 44
                    radius: 12
                    color: item.IconBackgroundColor
                    Text {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.fontFamily(Theme.FontIcons)
                        font.pixelSize: 44
                        color: tile.item.IconColor
                        text: tile.item.ItemIcon
                        enabled: tile.item.IsEnabled
                        HelpView.topic: tile.item.HelpId
                        MouseArea {
                            anchors.fill: parent
                            onClicked: panel.vm?.Multiply.MultiplyPanelSelectedCommand.execute(tile.item)
                        }
                    }
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: strip.bottom; topMargin: 32; bottom: parent.bottom }

        AppLabel {
            objectName: "NoMultiplySelected"
            width: body.width
            styleClass: ["LabelBody2"]
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: Converters.multiplySelectionToBool(panel.method, UiEnums.MultiplySelectionEnum.None)
            text: Tr.tr("emb_multiply_panel_select_multiply")
            HelpView.topic: "helpid_crafting_machine_multiply_panel_label_select_multiply_method"
        }

        Flickable {
            id: scroll
            objectName: "multiplyScroll"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top
                      leftMargin: -32; rightMargin: -32; topMargin: -32; bottomMargin: 8 }
            visible: Converters.multiplyNoneSelectionToBool(panel.method)
            contentWidth: width
            contentHeight: outputPanel.height + 32 + 16
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Drawn while the settings are taller than their place: a sign that more lies below.
            Controls.ScrollBar.vertical: Controls.ScrollBar { policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded }

            Column {
                id: outputPanel
                objectName: "outputPanel"
                x: 32
                y: 32
                width: scroll.width - 64
                spacing: 32

                AppLabel {
                    objectName: "MultiplyHorizontalSelected"
                    width: outputPanel.width
                    styleClass: ["LabelPanelHeading"]
                    wrapMode: Text.Wrap
                    text: panel.vm?.Multiply.MultiplyTitle ?? ""
                    HelpView.topic: panel.vm?.Multiply.MultiplyPanelSelectedHeaderHelpID ?? ""
                }
                CraftingMultiplyHorizontalView {
                    objectName: "CraftingMultiplyHorizontalView"
                    width: outputPanel.width
                    visible: panel.vm?.Multiply.HorizontalViewVisible ?? false
                    vm: panel.vm
                }
                CraftingMultiplyVerticalView {
                    objectName: "CraftingMultiplyVerticalView"
                    width: outputPanel.width
                    visible: panel.vm?.Multiply.VerticalViewVisible ?? false
                    vm: panel.vm
                }
                Column {
                    width: outputPanel.width
                    spacing: 24
                    AppLabel {
                        width: parent.width
                        styleClass: ["LabelPanelSubHeading"]
                        text: Tr.tr("emb_multiply_panel_arrangement")
                        HelpView.topic: "helpid_crafting_machine_multiply_panel_label_arrangement"
                    }
                    Item {
                        width: parent.width
                        height: 44
                        AppLabel {
                            width: groupSwitch.x - 8
                            height: parent.height
                            styleClass: ["LabelBody2"]
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: Tr.tr("crafting_project_multiple_selection_settings_label_group")
                            HelpView.topic: "helpid_crafting_machine_multiply_panel_label_group"
                        }
                        AppSwitch {
                            id: groupSwitch
                            objectName: "multiplyGroupSwitch"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            checked: panel.vm?.Multiply.GroupOn ?? false
                            HelpView.topic: "helpid_crafting_machine_multiply_panel_group_switch"
                            onToggled: if (panel.vm) panel.vm.Multiply.GroupOn = checked
                        }
                    }
                }
            }
        }

        // Outside the scrolling area: Apply and Cancel show at every window size.
        Row {
            id: buttons
            objectName: "multiplyButtons"
            anchors { right: parent.right; bottom: parent.bottom }
            visible: scroll.visible
            spacing: 24
            AppButton {
                objectName: "multiplyCancel"
                styleClass: ["CancelButton"]
                font.pixelSize: 15
                text: Tr.tr("emb_btn_cancel")
                HelpView.topic: "helpid_crafting_machine_multiply_panel_button_cancel"
                onClicked: panel.vm?.Multiply.CancelMultiplyCommand.execute()
            }
            AppButton {
                objectName: "multiplyApply"
                styleClass: ["OKButton"]
                leftPadding: 5
                rightPadding: 5
                text: Tr.tr("emb_multiply_panel_apply")
                HelpView.topic: "helpid_crafting_machine_multiply_panel_button_apply"
                onClicked: panel.vm?.Multiply.ApplyMultiplyCommand.execute()
            }
        }
    }
}
