import QtQuick
import QtQuick.Controls
import Stitchwork.Controls

// One selected lettering element: the lettering, path and transform tabs over
// one page area. The tab chosen last stays chosen for every later lettering;
// in help mode the overlay answers taps on the tabs.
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
            id: strip
            width: grid.width
            ElementTab {
                id: letteringTab
                objectName: "letteringTab"
                ButtonGroup.group: tabs
                checked: true
                text: "\uE9B9"
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_tab_lettering"
            }
            ElementTab {
                id: pathTab
                objectName: "pathTab"
                ButtonGroup.group: tabs
                text: host.vm?.PathPanel?.PathTabIcon ?? ""
                HelpView.topic: host.vm?.PathPanel?.PathTitleHelpID ?? ""
            }
            ElementTab {
                id: transformTab
                objectName: "transformTab"
                ButtonGroup.group: tabs
                text: "\uE91B"
                HelpView.topic: "helpid_crafting_machine_canvas_edit_panel_tab_transform"
            }
        }
        LetteringEditPanel {
            objectName: "letteringEditPanel"
            anchors { fill: parent; topMargin: 52 }
            visible: letteringTab.checked
            vm: host.vm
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
            anchors.fill: strip
            searchElement: grid
            isInHelpMode: host.vm?.Toolbars?.IsHelpModeActivated ?? false
            helpCommand: host.vm?.Toolbars?.HelpCommandObject ?? null
        }
    }
}
