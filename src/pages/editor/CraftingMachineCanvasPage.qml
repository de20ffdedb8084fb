import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Editor

// The editor until its full layout arrives: the canvas under a bar with
// Open…, Save, Save As, Undo and Redo.
Item {
    id: page
    required property CraftingMachineCanvasPageViewModel vm

    Rectangle {
        id: bar
        objectName: "topBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 48
        color: Theme.PageBackgroundColor

        Row {
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 8
            Button {
                objectName: "OpenButton"
                // No language key names the stand-in's Open button.
                text: "Open…"
                onClicked: page.vm.OpenClickCommand()
            }
            Button {
                objectName: "SaveButton"
                text: Tr.tr("common_label_menu_group_item_save")
                enabled: !page.vm.IsSaving
                onClicked: page.vm.SaveClickCommand()
            }
            Button {
                objectName: "SaveAsButton"
                text: Tr.tr("common_label_menu_group_item_save_as")
                enabled: !page.vm.IsSaving
                onClicked: page.vm.SaveAsClickCommand()
            }
            Button {
                objectName: "UndoButton"
                text: Tr.tr("common_label_menu_group_item_undo")
                enabled: page.vm.UndoIsAvailable
                onClicked: page.vm.OnUndo()
            }
            Button {
                objectName: "RedoButton"
                text: Tr.tr("common_label_menu_group_item_redo")
                enabled: page.vm.RedoIsAvailable
                onClicked: page.vm.OnRedo()
            }
        }
        Label {
            objectName: "projectName"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: page.vm.ProjectName
            color: Theme.PrimaryTextColor
        }
    }

    EditorCanvasItem {
        objectName: "CanvasView"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        vm: page.vm
    }
}
