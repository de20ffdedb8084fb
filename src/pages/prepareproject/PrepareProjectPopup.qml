import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The two-step popup after Start: the mat, then the material; Cancel (or Back
// on the second step) and Next (Continue on the second step) below.
PopupPage {
    id: popup
    objectName: "PrepareProjectPopup"
    required property PrepareProjectViewModel vm

    PrepareProjectCard {
        objectName: "prepareProjectCard"
        width: 352
        height: 600
        vm: popup.vm
        title: Tr.tr("common_prepare_project_title")
        titleTopic: "helpid_crafting_machine_prepare_project_popup_label_prepare_project"

        // Both steps exist from the start; the view model's step shows one (Mat 0, MaterialType 1).
        Item {
            objectName: "steps"
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 24; rightMargin: 24 }
            height: 380
            PrepareProjectMat {
                objectName: "PrepareProjectMat"
                anchors.fill: parent
                vm: popup.vm
                visible: popup.vm?.VisiblePage === 0
            }
            PrepareProjectMaterialType {
                objectName: "PrepareProjectMaterialType"
                anchors.fill: parent
                vm: popup.vm
                visible: popup.vm?.VisiblePage === 1
            }
        }
        Row {
            objectName: "okCancelGrid"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
            spacing: 16
            AppButton {
                objectName: "cancelButton"
                width: 128
                height: 44
                styleClass: ["CancelButton"]
                text: Tr.tr("emb_btn_cancel")
                visible: !(popup.vm?.IsBackButtonVisible ?? false)
                onClicked: popup.vm?.ClosePrepareProjectCommand()
                HelpView.topic: "helpid_crafting_machine_prepare_project_popup_cancel_buuton"
            }
            AppButton {
                objectName: "backButton"
                width: 128
                height: 44
                styleClass: ["CancelButton"]
                text: Tr.tr("common_label_back")
                visible: popup.vm?.IsBackButtonVisible ?? false
                onClicked: popup.vm?.ClosePrepareProjectCommand()
                HelpView.topic: "helpid_crafting_machine_prepare_project_popup_cancel_buuton"
            }
            PrepareProjectOkButton {
                objectName: "nextButton"
                width: 128
                leftPadding: 5
                rightPadding: 5
                text: popup.vm?.NextButtonText ?? ""
                enabled: popup.vm?.CanChooseNextPage ?? false
                onClicked: popup.vm?.ApplyPrepareProjectCommand()
                HelpView.topic: "helpid_crafting_machine_prepare_project_popup_next_button"
            }
        }
    }
}
