import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The right panel for several elements, a group or an attached group: a tab
// bar, the chosen tab's heading, and its panel. The first tab edits the
// selection as a whole (alignment, group name, group, ungroup, attach,
// detach, add border); the image, lettering and path tabs show their panels,
// made only while their tab is chosen; the transform tab shows the transform
// panel, which brings its own heading.
Rectangle {
    id: panel
    required property var vm
    // The editor's length unit: 0 millimetres, 1 inches.
    property int measurementUnits: 0

    readonly property int tabMultiSelection: 1
    readonly property int tabPath: 2
    readonly property int tabLettering: 3
    readonly property int tabTransform: 4
    readonly property int tabImage: 5

    implicitWidth: 300
    color: Theme.EmbroideryPanelColor

    Row {
        id: tabBar
        objectName: "multiOrGroupTabBar"
        x: 12
        y: 12
        spacing: 4
        Repeater {
            model: panel.vm.MultiOrGroupTabItems
            delegate: Rectangle {
                id: tab
                required property var model
                readonly property CraftingEditPanelTabItem item: model.item
                objectName: "multiOrGroupTab" + item.Tab
                width: 44
                height: 44
                radius: 8
                color: item.IsChecked ? Theme.PanelButtonPressedBackground : "transparent"
                border.color: item.IsChecked ? Theme.PanelButtonBorder : "transparent"
                HelpView.topic: item.MultipleOrGroupHelpId
                Text {
                    anchors.centerIn: parent
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 28
                    color: tab.item.IsChecked ? Theme.PanelButtonPressedText : Theme.PrimaryTextColor
                    text: tab.item.ItemIcon
                }
                TapHandler { onTapped: panel.vm.MultiOrGroupTabPanelIsClicked.execute(tab.item) }
            }
        }
    }

    AppLabel {
        id: heading
        objectName: "multiOrGroupHeading"
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; margins: 16 }
        visible: text.length > 0 && panel.vm.MultiOrGroupTab !== panel.tabTransform
        styleClass: ["FramesSubHeading"]
        text: panel.vm.MultiOrGroupEditHeading
    }

    // The first tab: the selection as a whole.
    Column {
        id: content
        objectName: "multiSelectionSection"
        anchors { left: parent.left; right: parent.right; top: heading.visible ? heading.bottom : tabBar.bottom; margins: 16 }
        visible: panel.vm.MultiOrGroupTab === panel.tabMultiSelection
        spacing: 12

        AppLabel {
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_project_multiple_selection_label_Alignment")
        }
        Grid {
            columns: 4
            spacing: 6
            // AlignSelectedEnum's numbers with their glyphs.
            Repeater {
                model: ["\uE963", "\uE964", "\uE965", "\uE966", "\uE967", "\uE968", "\uE969", "\uE96A"]
                delegate: Rectangle {
                    id: alignButton
                    required property int index
                    required property string modelData
                    objectName: "align" + index
                    width: 34
                    height: 34
                    radius: 6
                    color: "transparent"
                    border.color: Theme.PanelButtonBorder
                    Text {
                        anchors.centerIn: parent
                        font.family: Theme.fontFamily(Theme.FontIcons)
                        font.pixelSize: 24
                        color: Theme.PrimaryTextColor
                        text: alignButton.modelData
                    }
                    TapHandler { onTapped: panel.vm.AlignSelectedCommand.execute(alignButton.index) }
                }
            }
        }

        Column {
            objectName: "groupNameSection"
            visible: panel.vm.IsGroupSelected
            width: content.width
            spacing: 6
            AppLabel {
                styleClass: ["LabelBody2"]
                text: panel.vm.MultiOrGroupEditHeading
                HelpView.topic: panel.vm.MultipleSelectNameLabelHelpId
            }
            CustomEntry {
                objectName: "groupName"
                width: content.width
                height: 40
                borderColor: Theme.PanelButtonBorder
                borderWidth: 1
                cornerRadius: 8
                text: panel.vm.GroupName
                HelpView.topic: panel.vm.MultipleSelectNameEntryHelpId
                onTextEdited: panel.vm.GroupName = text
                onEditingFinished: {
                    panel.vm.GroupNameCompleted.execute();
                    panel.vm.OnGroupNameChanged();
                }
            }
        }

        PanelButton {
            objectName: "groupButton"
            width: content.width
            visible: panel.vm.CanGroup
            text: Tr.tr("crafting_project_multiple_selection_settings_label_group")
            onClicked: panel.vm.GroupCommand.execute()
        }
        PanelButton {
            objectName: "ungroupButton"
            width: content.width
            visible: panel.vm.CanUngroup
            enabled: panel.vm.HasGroupedElements
            text: Tr.tr("crafting_project_multiple_selection_settings_label_ungroup")
            HelpView.topic: panel.vm.MultipleSelectUngroupHelpId
            onClicked: panel.vm.UngroupCommand.execute()
        }
        PanelButton {
            objectName: "attachButton"
            width: content.width
            visible: panel.vm.CanAttach
            text: Tr.tr("crafting_project_multiple_selection_settings_label_attach")
            onClicked: panel.vm.AttachCommand.execute()
        }
        // Detaching is ungrouping an attached group.
        PanelButton {
            objectName: "detachButton"
            width: content.width
            visible: panel.vm.CanDetach
            enabled: panel.vm.HasAttachedElements
            text: Tr.tr("crafting_project_multiple_selection_settings_label_detach")
            HelpView.topic: panel.vm.MultipleSelectDetachHelpId
            onClicked: panel.vm.UngroupCommand.execute()
        }
        PanelButton {
            objectName: "addBorderButton"
            width: content.width
            text: Tr.tr("crafting_project_multiple_selection_settings_label_add_border")
            HelpView.topic: panel.vm.MultipleSelectAddBorderHelpId
            onClicked: panel.vm.NavigateAddBorder.execute()
        }
    }

    // Where the image, lettering and path tabs show their panels.
    Item {
        id: tabArea
        anchors { left: parent.left; right: parent.right; top: heading.visible ? heading.bottom : tabBar.bottom; bottom: parent.bottom }
    }
    Loader {
        objectName: "multiImagePanel"
        anchors.fill: tabArea
        active: panel.visible && panel.vm.MultiOrGroupTab === panel.tabImage
        sourceComponent: ImageEditPanel { vm: panel.vm }
    }
    Loader {
        objectName: "multiLetteringPanel"
        anchors.fill: tabArea
        active: panel.visible && panel.vm.MultiOrGroupTab === panel.tabLettering
        sourceComponent: LetteringEditPanel { vm: panel.vm }
    }

    PathEditPanel {
        objectName: "multiPathPanel"
        anchors.fill: tabArea
        visible: panel.vm.MultiOrGroupTab === panel.tabPath
        measurementUnits: panel.measurementUnits
        vm: panel.vm
    }

    CraftingTransformView {
        objectName: "multiTransformPanel"
        anchors.fill: tabArea
        visible: panel.vm.MultiOrGroupTab === panel.tabTransform
        vm: panel.vm
    }
}
