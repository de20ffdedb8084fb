import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The editor's property area: the edit, multiply, view and output pages, of
// which only the open top-right tab's shows, and inside the edit page one
// editor per kind of selection. A page is built the first time it shows, in
// that turn, so the editor of a new kind of selection shows at once, and is
// kept from then on, only switched visible, so a hidden page keeps its
// bindings; an editor opened on a big design builds none of the two thousand
// items the pages hold until one is asked for. The help overlay lies over all pages.
AppFrame {
    id: panel
    required property CraftingMachineCanvasPageViewModel vm
    // The editor's length unit: 0 millimetres, 1 inches.
    property int measurementUnits: 0

    padding: 0

    readonly property string openPage: vm.Toolbars.SelectedTopRightItem ? vm.Toolbars.SelectedTopRightItem.ItemClassID : ""
    function shows(selection) { return Converters.craftingSelectionToBool(vm.CraftingSelectionState, selection); }

    // The grid of the pages, inset by its padding; the multiple-selection tabs
    // share its inner width.
    readonly property Item contentGrid: rightToolbarItems

    component PanelPage: Loader {
        anchors.fill: parent
        // Reading visible gives whether it shows, the panel's and its own.
        active: false
        onVisibleChanged: if (visible) active = true
        Component.onCompleted: if (visible) active = true
    }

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

            PanelPage {
                visible: panel.shows(UiEnums.CraftingSelectionEnum.None)
                sourceComponent: CraftingNoSelection {
                    objectName: "CraftingNoSelection"
                    vm: panel.vm
                }
            }
            PanelPage {
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Path)
                sourceComponent: CraftingPathElement {
                    objectName: "CraftingPathElement"
                    vm: panel.vm
                    measurementUnits: panel.measurementUnits
                }
            }
            PanelPage {
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Lettering)
                sourceComponent: CraftingLetteringElement {
                    objectName: "CraftingLetteringElement"
                    vm: panel.vm
                    measurementUnits: panel.measurementUnits
                }
            }
            PanelPage {
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Image)
                sourceComponent: CraftingImageElement {
                    objectName: "CraftingImageElement"
                    vm: panel.vm
                }
            }
            PanelPage {
                visible: panel.shows(UiEnums.CraftingSelectionEnum.Multiple)
                sourceComponent: Item {
                    objectName: "CraftingMultipleSelection"
                    MultipleSelectionPanel {
                        objectName: "multipleSelectionPanel"
                        anchors.fill: parent
                        vm: panel.vm
                        measurementUnits: panel.measurementUnits
                    }
                }
            }
        }
        PanelPage {
            visible: Converters.equals(panel.openPage, "MultiplyButton")
            sourceComponent: CraftingMultiplyPanel {
                objectName: "CraftingMultiplyPanel"
                vm: panel.vm
            }
        }
        PanelPage {
            visible: Converters.equals(panel.openPage, "ViewButton")
            sourceComponent: CraftingViewPanel {
                objectName: "CraftingViewPanel"
                vm: panel.vm
            }
        }
        PanelPage {
            visible: Converters.equals(panel.openPage, "OutputButton")
            sourceComponent: CraftingOutputPanel {
                objectName: "CraftingOutputPanel"
                vm: panel.vm
            }
        }
        HelpView {
            objectName: "rightPanelHelp"
            anchors.fill: parent
            anchors.topMargin: -32
            anchors.bottomMargin: -32
            searchElement: rightToolbarItems
            isInHelpMode: panel.vm.Toolbars.IsHelpModeActivated
            helpCommand: panel.vm.Toolbars.HelpCommandObject
        }
    }
}
