import QtQuick
import QtQuick.Controls
import Stitchwork.Controls

// One selected image: the image and transform tabs over one page area. The
// tab chosen last stays chosen for every later image; help mode is the right
// panel's overlay's.
Item {
    id: host
    property var vm

    ButtonGroup { id: tabs }

    Item {
        anchors.fill: parent

        ElementTabStrip {
            width: parent.width
            // The image tab keeps the name the path tabs have.
            ElementTab {
                id: pathTab
                objectName: "pathTab"
                ButtonGroup.group: tabs
                checked: true
                text: host.vm?.ImagePanel?.ImageTabIcon ?? ""
                HelpView.topic: host.vm?.ImagePanel?.ImageHelpID ?? ""
            }
            ElementTab {
                id: transformTab
                objectName: "transformTab"
                ButtonGroup.group: tabs
                text: "\uE91B"
                HelpView.topic: "helpid_crafting_path_element_transform_tab"
            }
        }
        ImageEditPanel {
            objectName: "imageEditPanel"
            anchors { fill: parent; topMargin: 52 }
            visible: pathTab.checked
            vm: host.vm
        }
        CraftingTransformView {
            objectName: "transformView"
            anchors { fill: parent; topMargin: 52 }
            visible: transformTab.checked
            vm: host.vm
        }
    }
}
