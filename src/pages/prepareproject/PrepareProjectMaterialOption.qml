import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The project page's material choice: the family drop-down, the material
// list with its search box, Cancel and OK.
PopupPage {
    id: popup
    objectName: "PrepareProjectMaterialOption"
    required property PrepareProjectViewModel vm
    readonly property PrepareProjectViewModel _viewModel: popup.vm

    PrepareProjectCard {
        objectName: "materialCard"
        width: 380
        height: 540
        contentBottomMargin: 24
        vm: popup.vm
        title: Tr.tr("crafting_project_canvas_label_material")
        titleTopic: "helpid_crafting_machine_craft_project_edit_mat_popup_header_material"

        PrepareProjectMaterialFilter {
            objectName: "materialBody"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top
                      leftMargin: 24; rightMargin: 24; bottomMargin: 32 }
            vm: popup.vm
            // Not from the language tables in this popup.
            noMatchText: "No matching materials found."
            familyTopic: "helpid_crafting_machine_craft_project_material_popup_materials_dropdown"
            listTopic: "helpid_crafting_machine_craft_project_material_popup_material_list_items"
            searchTopic: "helpid_crafting_machine_craft_project_material_popup_search_material"
        }
        PrepareProjectOkCancel {
            id: buttons
            objectName: "okCancelGrid"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
            canApply: popup.vm?.CanChooseNextPage ?? false
            cancelTopic: "helpid_crafting_machine_craft_project_material_popup_cancel_button"
            okTopic: "helpid_crafting_machine_craft_project_material_popup_apply_button"
            onCancel: popup.vm?.ClosePrepareProjectCommand()
            onApply: popup.vm?.ApplyMaterialOnProject()
        }
    }
}
