import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The selection tab of several elements, a group or an attached group: the
// heading; in one place either the alignment buttons (several elements) or the
// group's name; Group, Ungroup, Attach and Detach, each where it applies; and
// Add Border. What shows is the view model's: the page decides nothing.
Item {
    id: page
    // The editor's view model; without one every control keeps its default.
    property var vm: null

    // One alignment glyph; a tap aligns or distributes the selection by its value.
    component AlignButton: Rectangle {
        id: alignButton
        property var vm: null
        property int alignment
        property alias glyph: glyphLabel.text
        objectName: "align" + alignment
        width: 44
        height: 44
        radius: 12
        color: Theme.EmbroideryMenuButtonColor
        Text {
            id: glyphLabel
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
        }
        MouseArea {
            anchors.fill: parent
            onClicked: alignButton.vm?.AlignSelectedCommand.execute(alignButton.alignment)
        }
    }
    // Four alignment glyphs spread over the width, 44 each, equal gaps between.
    component AlignRow: Item {
        id: alignRow
        property var vm: null
        property int first
        property var glyphs: []
        property var topics: []
        width: parent ? parent.width : 0
        height: 44
        Repeater {
            model: 4
            delegate: AlignButton {
                id: cell
                required property int index
                x: cell.index * (alignRow.width - 44) / 3
                vm: alignRow.vm
                alignment: alignRow.first + cell.index
                glyph: alignRow.glyphs[cell.index]
                HelpView.topic: alignRow.topics[cell.index]
            }
        }
    }
    component ActionButton: EmbIconTextButton {
        width: parent ? parent.width : 0
        fontIconsGlyphSize: 44
        labelStyleClassValue: ["LabelBody2"]
    }

    Flickable {
        id: scroll
        objectName: "multiSelectionScroll"
        anchors { fill: parent; leftMargin: -32; rightMargin: -32; bottomMargin: -32 }
        contentWidth: width
        contentHeight: pageGrid.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: pageGrid
            objectName: "multiSelectionSection"
            x: 32
            width: scroll.width - 64
            bottomPadding: 32

            AppLabel {
                objectName: "multiOrGroupHeading"
                width: pageGrid.width
                topPadding: 16
                styleClass: ["LabelPanelHeadingT"]
                wrapMode: Text.Wrap
                text: page.vm?.GroupPanel?.MultiOrGroupEditHeading ?? ""
                HelpView.topic: page.vm?.GroupPanel?.MultipleOrGroupHelpId ?? ""
            }

            // The alignment and the name share this place; one of them shows.
            Item {
                width: pageGrid.width
                height: 32 + (alignment.visible ? alignment.height : nameSection.height)

                Column {
                    id: alignment
                    objectName: "alignmentSection"
                    y: 32
                    width: parent.width
                    spacing: 16
                    visible: !(page.vm?.GroupPanel?.IsGroupSelected ?? false)

                    AppLabel {
                        width: parent.width
                        styleClass: ["LabelPanelSubHeadingT"]
                        text: Tr.tr("crafting_project_multiple_selection_label_Alignment")
                        HelpView.topic: "helpid_crafting_machine_multiple_selection_panel_alignment_title"
                    }
                    AlignRow {
                        vm: page.vm
                        first: 0
                        glyphs: ["\uE963", "\uE964", "\uE965", "\uE966"]
                        topics: ["helpid_crafting_machine_multiple_selection_panel_align_left_button",
                                 "helpid_crafting_machine_multiple_selection_panel_align_center_button",
                                 "helpid_crafting_machine_multiple_selection_panel_align_right_button",
                                 "helpid_crafting_machine_multiple_selection_panel_align_distribute_horizontally_button"]
                    }
                    AlignRow {
                        vm: page.vm
                        first: 4
                        glyphs: ["\uE967", "\uE968", "\uE969", "\uE96A"]
                        topics: ["helpid_crafting_machine_multiple_selection_panel_align_top_button",
                                 "helpid_crafting_machine_multiple_selection_panel_align_middle_button",
                                 "helpid_crafting_machine_multiple_selection_panel_align_bottom_button",
                                 "helpid_crafting_machine_multiple_selection_panel_align_distribute_vertically_button"]
                    }
                }

                Column {
                    id: nameSection
                    objectName: "groupNameSection"
                    y: 32
                    width: parent.width
                    spacing: 16
                    visible: page.vm?.GroupPanel?.IsGroupSelected ?? true

                    AppLabel {
                        objectName: "groupNameLabel"
                        width: parent.width
                        styleClass: ["LabelPanelSubHeadingT"]
                        text: Tr.tr("common_label_name")
                        HelpView.topic: page.vm?.GroupPanel?.MultipleSelectNameLabelHelpId ?? ""
                    }
                    // The entry's frame, which carries the entry's help topic.
                    Item {
                        objectName: "groupNameFrame"
                        width: Math.min(256, parent.width)
                        height: 44 + 16
                        HelpView.topic: page.vm?.GroupPanel?.MultipleSelectNameEntryHelpId ?? ""
                        CustomEntry {
                            id: groupNameInput
                            objectName: "GroupNameInput"
                            y: 16
                            width: parent.width
                            height: 44
                            cornerRadius: 12
                            isCurvedCornersEnabled: true
                            borderWidth: 3
                            borderColor: Theme.PanelButtonBorder
                            backgroundColor: Theme.PanelTextboxBackground
                            horizontalAlignment: TextInput.AlignLeft
                            styleClass: ["LabelBody2T"]
                            text: page.vm?.GroupPanel?.GroupName ?? ""
                            onTextEdited: if (page.vm) page.vm.GroupPanel.GroupName = text
                            // Return and leaving the entry each take the name: trimmed, then given to the group.
                            onAccepted: page.commitName()
                            onActiveFocusChanged: {
                                if (activeFocus)
                                    return;
                                page.commitName();
                                enabled = false;
                                enabled = true;
                            }
                        }
                    }
                }
            }

            Column {
                width: pageGrid.width
                topPadding: 32
                spacing: 16

                SectionDivider {
                    width: parent.width
                    above: 0
                    below: 15
                }
                ActionButton {
                    objectName: "groupButton"
                    visible: page.vm?.GroupPanel?.CanGroup ?? true
                    fontIconsGlyph: "\uE95F"
                    labelTextValue: Tr.tr("crafting_project_multiple_selection_settings_label_group")
                    command: page.vm?.GroupCommand ?? null
                    HelpView.topic: "helpid_crafting_machine_multiple_selection_panel_group_button"
                }
                ActionButton {
                    objectName: "ungroupButton"
                    visible: page.vm?.GroupPanel?.CanUngroup ?? true
                    isAvailable: page.vm?.GroupPanel?.HasGroupedElements ?? true
                    fontIconsGlyph: "\uE961"
                    labelTextValue: Tr.tr("crafting_project_multiple_selection_settings_label_ungroup")
                    command: page.vm?.UngroupCommand ?? null
                    HelpView.topic: page.vm?.GroupPanel?.MultipleSelectUngroupHelpId ?? ""
                }
                ActionButton {
                    objectName: "attachButton"
                    visible: page.vm?.GroupPanel?.CanAttach ?? true
                    fontIconsGlyph: "\uEA1D"
                    labelTextValue: Tr.tr("crafting_project_multiple_selection_settings_label_attach")
                    command: page.vm?.AttachCommand ?? null
                    HelpView.topic: "helpid_crafting_machine_multiple_selection_panel_attach_button"
                }
                // Detach takes only attached groups apart; plain groups stay.
                ActionButton {
                    objectName: "detachButton"
                    visible: page.vm?.GroupPanel?.CanDetach ?? true
                    isAvailable: page.vm?.GroupPanel?.HasAttachedElements ?? true
                    fontIconsGlyph: "\uEA29"
                    labelTextValue: Tr.tr("crafting_project_multiple_selection_settings_label_detach")
                    HelpView.topic: page.vm?.GroupPanel?.MultipleSelectDetachHelpId ?? ""
                    onClicked: if (isAvailable && page.vm) page.vm.OnDetachSelected()
                }
            }

            Column {
                width: pageGrid.width
                topPadding: 32
                spacing: 32

                SectionDivider {
                    width: parent.width
                    above: 0
                    below: 0
                }
                ActionButton {
                    objectName: "addBorderButton"
                    fontIconsGlyph: "\uE9FB"
                    labelTextValue: Tr.tr("crafting_project_multiple_selection_settings_label_add_border")
                    command: page.vm?.NavigateAddBorder ?? null
                    HelpView.topic: page.vm?.GroupPanel?.MultipleSelectAddBorderHelpId ?? ""
                }
            }
        }
    }

    // A hidden page keeps no typing: leaving it leaves the name entry, which takes the name.
    onVisibleChanged: if (!visible && groupNameInput.activeFocus) groupNameInput.focus = false

    function commitName() {
        if (!page.vm)
            return;
        page.vm.GroupPanel.GroupNameCompleted.execute();
        page.vm.GroupPanel.OnGroupNameChanged();
    }
}
