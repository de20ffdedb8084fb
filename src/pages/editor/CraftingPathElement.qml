import QtQuick
import QtQuick.Controls
import Stitchwork.Controls

// One selected path: the path and transform tabs over one page area. The tab
// chosen last stays chosen for every later path; in help mode the overlay
// answers taps on the tabs and the pages.
Item {
    id: host
    property var vm
    // The editor's length unit: 0 millimetres, 1 inches.
    property int measurementUnits: 0

    ButtonGroup { id: tabs }

    Item {
        id: grid
        objectName: "grid"
        anchors.fill: parent

        ElementTabStrip {
            width: grid.width
            ElementTab {
                id: pathTab
                objectName: "pathTab"
                ButtonGroup.group: tabs
                checked: true
                text: host.vm?.PathPanel?.PathTabIcon ?? ""
                HelpView.topic: host.vm?.PathPanel?.PathTitleHelpID ?? ""
            }
            ElementTab {
                id: transformTab
                objectName: "transformTab"
                ButtonGroup.group: tabs
                text: "\uE91B"
                HelpView.topic: "helpid_crafting_path_element_transform_tab"
            }
        }
        ElementPathPage {
            anchors { fill: parent; topMargin: 52 }
            visible: pathTab.checked
            vm: host.vm
            measurementUnits: host.measurementUnits
        }
        CraftingTransformView {
            objectName: "transformView"
            anchors { fill: parent; topMargin: 52 }
            visible: transformTab.checked
            vm: host.vm
        }
        HelpView {
            anchors.fill: parent
            searchElement: grid
            isInHelpMode: host.vm?.Toolbars?.IsHelpModeActivated ?? false
            helpCommand: host.vm?.Toolbars?.HelpCommandObject ?? null
        }
    }
}
