import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The project page's mat choice: the mats that fit the machine, Cancel and OK.
PopupPage {
    id: popup
    objectName: "PrepareProjectMatPopUp"
    required property PrepareProjectViewModel vm

    PrepareProjectCard {
        objectName: "matCard"
        width: 340
        height: 420
        contentBottomMargin: 24
        vm: popup.vm
        title: Tr.tr("crafting_project_canvas_label_mat")
        titleTopic: "helpid_crafting_machine_craft_project_edit_mat_popup_header_mat"

        PrepareProjectMatList {
            objectName: "matItemList"
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: -24 }
            width: 264
            vm: popup.vm
            rowTopic: "helpid_crafting_machine_craft_project_edit_mat_popup_mat_options"
        }
        PrepareProjectOkCancel {
            objectName: "okCancelGrid"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
            canApply: popup.vm?.canApplyMatOnProject ?? false
            cancelTopic: "helpid_crafting_machine_craft_project_edit_mat_popup_cancel_button"
            okTopic: "helpid_crafting_machine_craft_project_edit_mat_popup_apply_selected_mat"
            onCancel: popup.vm?.ClosePrepareProjectCommand()
            onApply: popup.vm?.ApplyMatOnProject()
        }
    }
}
