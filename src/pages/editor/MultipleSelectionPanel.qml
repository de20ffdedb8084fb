import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The right panel for several elements, a group or an attached group: the tab
// bar and, under it, the page of the current tab: the selection as a whole,
// the image, lettering and path panels for every element of the selection, or
// the transform panel. All five pages are made with the panel and keep their
// bindings while hidden; only the one whose tab is current shows.
Item {
    id: panel
    required property var vm
    // The editor's length unit: 0 millimetres, 1 inches.
    property int measurementUnits: 0

    // The tab types (CraftingEditPanelTabType) of the five pages.
    readonly property int tabMultiSelection: 1
    readonly property int tabPath: 2
    readonly property int tabLettering: 3
    readonly property int tabTransform: 4
    readonly property int tabImage: 5

    function shows(tab) { return Converters.equals(panel.vm?.GroupPanel?.MultiOrGroupTab, tab); }

    CraftingEditPanelTabBar {
        id: tabBar
        objectName: "multiOrGroupTabBar"
        vm: panel.vm
    }

    // Where the current tab's page stands, 8 under the tabs.
    Item {
        id: tabArea
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; topMargin: 8; bottom: parent.bottom }

        CraftingMultiSelectionView {
            objectName: "multiSelectionView"
            anchors.fill: parent
            visible: panel.shows(panel.tabMultiSelection)
            vm: panel.vm
        }
        ImageEditPanel {
            objectName: "multiImagePanel"
            anchors.fill: parent
            visible: panel.shows(panel.tabImage)
            vm: panel.vm
        }
        LetteringEditPanel {
            objectName: "multiLetteringPanel"
            anchors.fill: parent
            visible: panel.shows(panel.tabLettering)
            vm: panel.vm
        }
        PathEditPanel {
            objectName: "multiPathPanel"
            anchors.fill: parent
            visible: panel.shows(panel.tabPath)
            measurementUnits: panel.measurementUnits
            vm: panel.vm
        }
        CraftingTransformView {
            objectName: "multiTransformPanel"
            anchors.fill: parent
            visible: panel.shows(panel.tabTransform)
            vm: panel.vm
        }
    }
}
