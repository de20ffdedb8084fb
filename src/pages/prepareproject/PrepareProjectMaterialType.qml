import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The material step of the prepare-project popup: the question above the
// family drop-down, the material list and the search box.
Item {
    id: step

    // The hosting popup's view model.
    property PrepareProjectViewModel vm
    readonly property PrepareProjectViewModel _viewModel: step.vm

    AppLabel {
        id: question
        objectName: "materialQuestion"
        width: parent.width
        styleClass: ["QuestionLabelCaption"]
        text: Tr.tr("prepare_project_mat_type_title")
        elide: Text.ElideRight
        HelpView.topic: "helpid_crafting_machine_prepare_project_material_type_label_material_type"
    }
    PrepareProjectMaterialFilter {
        anchors { left: parent.left; right: parent.right; top: question.bottom; bottom: parent.bottom; topMargin: 24 }
        vm: step.vm
        noMatchText: Tr.tr("prepare_project_no_matching_material_found")
        familyTopic: "helpid_crafting_machine_prepare_project_material_type_picker_material_type"
        listTopic: "helpid_crafting_machine_prepare_project_material_type_grid_material_items"
        searchTopic: "helpid_crafting_machine_prepare_project_material_type_control_search_text"
    }
}
