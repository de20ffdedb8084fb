import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The tabs over the multiple-selection page: one icon tab per item of the view
// model's list (the selection, then image, lettering and path as the selection
// holds them, and transform), the current one pressed. The tabs share the
// right panel's inner width equally; the row asks for the shares each time its
// size changes and stops once every tab has its share.
Rectangle {
    id: frame
    objectName: "frame"
    // The editor's view model; without one the row is empty.
    property var vm: null

    width: stackLayout.width
    height: stackLayout.height
    radius: 12
    color: Theme.EmbroideryMenuButtonColor

    function shareWidths() { EditPanelTabWidths.shareWidths(stackLayout, EditPanelTabWidths.frameWidth(frame)); }

    Row {
        id: stackLayout
        objectName: "stackLayout"
        spacing: 0
        onWidthChanged: frame.shareWidths()
        onVisibleChanged: if (visible) frame.shareWidths()

        Repeater {
            model: frame.vm?.GroupPanel?.MultiOrGroupTabItems ?? null
            delegate: ToggleButtonItem {
                id: tab
                required property var model
                readonly property CraftingEditPanelTabItem item: tab.model.item
                objectName: "multiOrGroupTab" + tab.item.Tab
                controlTemplate: Templates.tabButtonItemTemplate
                command: frame.vm?.GroupPanel?.MultiOrGroupTabPanelIsClicked ?? null
                commandParameter: tab.item
                icon: tab.item.ItemIcon
                selected: tab.item.IsChecked
                HelpView.topic: tab.item.MultipleOrGroupHelpId
            }
        }
    }
}
