import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The mat step of the prepare-project popup: the question, the mats that fit
// the machine, and the note that every colour layer can be changed later.
Item {
    id: step

    // The hosting popup's view model.
    property PrepareProjectViewModel vm

    AppLabel {
        id: question
        objectName: "matQuestion"
        width: parent.width - 24
        height: 22
        styleClass: ["QuestionLabelCaption"]
        text: Tr.tr("prepare_project_mat_size_title")
        elide: Text.ElideRight
        HelpView.topic: "helpid_crafting_machine_prepare_project_mat_label_mat_size"
    }
    PrepareProjectMatList {
        objectName: "matItemList"
        y: 22 + 24
        width: parent.width - 24
        vm: step.vm
    }
    AppLabel {
        objectName: "customizeNote"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; rightMargin: 24; bottomMargin: 8 }
        styleClass: ["ListLabelDesc"]
        wrapMode: Text.WordWrap
        text: Tr.tr("prepare_project_label_customize_title")
        HelpView.topic: "helpid_crafting_machine_prepare_project_popup_label_customize"
    }
}
