import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// With nothing selected: the heading "Project Name" and the open project's
// name, which follows the view model's ProjectName.
Item {
    id: page
    // The editor's view model; without one the name stays empty.
    property var vm: null

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: page.width
        spacing: 24

        AppLabel {
            objectName: "noSelectionHeading"
            width: column.width
            topPadding: 8
            styleClass: ["LabelPanelHeading"]
            wrapMode: Text.Wrap
            text: Tr.tr("crafting_project_canvas_label_project_name")
            HelpView.topic: "helpid_crafting_machine_edit_panel_no_selection_title_project_name"
        }
        AppLabel {
            objectName: "projectName"
            width: column.width
            styleClass: ["LabelPanelSubHeading"]
            wrapMode: Text.WrapAnywhere
            text: page.vm?.ProjectName ?? ""
        }
    }
}
