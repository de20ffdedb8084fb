import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The editor's property area: the edit, multiply, view and output pages, of
// which only the open top-right tab's shows, and inside the edit page one
// editor per kind of selection. Everything is built with the panel and only
// switched visible, so a hidden page keeps its bindings; the help overlay
// lies over all pages.
AppFrame {
    id: panel
    required property CraftingMachineCanvasPageViewModel vm
    // The editor's length unit: 0 millimetres, 1 inches.
    property int measurementUnits: 0

    padding: 0

    readonly property string openPage: vm.SelectedTopRightItem ? vm.SelectedTopRightItem.ItemClassID : ""
    function shows(selection) { return Converters.craftingSelectionToBool(vm.CraftingSelectionState, selection); }

    // The grid of the pages, inset by its padding; the multiple-selection tabs
    // share its inner width.
    readonly property Item contentGrid: rightToolbarItems

    Item {
        id: rightToolbarItems
        objectName: "rightToolbarItems"
        property real leftPadding: 32
        property real rightPadding: 32
        property real topPadding: 32
        property real bottomPadding: 32
        anchors { fill: parent; leftMargin: leftPadding; rightMargin: rightPadding; topMargin: topPadding; bottomMargin: bottomPadding }

        Item {
            id: editPanel
            objectName: "editPanel"
            anchors.fill: parent
            visible: Converters.equals(panel.openPage, "EditButton")

            CraftingNoSelection {
                objectName: "CraftingNoSelection"
                anchors.fill: parent
                visible: panel.shows(UiEnums.CraftingSelectionEnum.None)
                vm: panel.vm
            }
            CraftingPathElement {
                objectName: "CraftingPathElement"
                anchors.fill: parent
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Path)
                vm: panel.vm
                measurementUnits: panel.measurementUnits
            }
            CraftingLetteringElement {
                objectName: "CraftingLetteringElement"
                anchors.fill: parent
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Lettering)
                vm: panel.vm
                measurementUnits: panel.measurementUnits
            }
            CraftingImageElement {
                objectName: "CraftingImageElement"
                anchors.fill: parent
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Image)
                vm: panel.vm
            }
            Item {
                objectName: "CraftingMultipleSelection"
                anchors.fill: parent
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Multiple)
                MultipleSelectionPanel {
                    objectName: "multipleSelectionPanel"
                    anchors.fill: parent
                    vm: panel.vm
                    measurementUnits: panel.measurementUnits
                }
            }
        }
        CraftingMultiplyPanel {
            objectName: "CraftingMultiplyPanel"
            anchors.fill: parent
            visible: Converters.equals(panel.openPage, "MultiplyButton")
            vm: panel.vm
        }
        CraftingViewPanel {
            objectName: "CraftingViewPanel"
            anchors.fill: parent
            visible: Converters.equals(panel.openPage, "ViewButton")
            vm: panel.vm
        }
        CraftingOutputPanel {
            objectName: "CraftingOutputPanel"
            anchors.fill: parent
            visible: Converters.equals(panel.openPage, "OutputButton")
            vm: panel.vm
        }
        HelpView {
            objectName: "rightPanelHelp"
            anchors.fill: parent
            anchors.topMargin: -32
            anchors.bottomMargin: -32
            searchElement: rightToolbarItems
            isInHelpMode: panel.vm.IsHelpModeActivated
            helpCommand: panel.vm.HelpCommandObject
        }
    }
}
