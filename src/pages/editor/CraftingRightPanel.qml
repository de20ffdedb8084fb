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

    // A page or editor still to come: its heading where it will stand.
    component StandIn: Item {
        property alias heading: title.text
        AppLabel {
            id: title
            width: parent.width
            styleClass: ["LabelPanelHeadingT"]
            wrapMode: Text.Wrap
        }
    }

    Item {
        id: rightToolbarItems
        objectName: "rightToolbarItems"
        anchors.fill: parent
        anchors.margins: 32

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
                    color: "transparent"
                    vm: panel.vm
                    measurementUnits: panel.measurementUnits
                }
            }
        }
        StandIn {
            objectName: "CraftingMultiplyPanel"
            anchors.fill: parent
            visible: Converters.equals(panel.openPage, "MultiplyButton")
            heading: Tr.tr("common_tooltip_multiply")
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
