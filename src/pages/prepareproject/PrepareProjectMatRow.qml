import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// One mat of the mat lists: the radio mark, the mat's drawing, its name and
// its size; the chosen one in the highlight colour. A tap anywhere on the row
// chooses the mat.
Item {
    id: row

    required property CraftingProjectMatItem item
    property PrepareProjectViewModel vm

    readonly property color tint: (row.item?.IsSelected ?? false) ? Theme.EmbroideryHighlightColor : Theme.PrimaryTextColor

    height: 44

    Text {
        objectName: "radio"
        width: 32
        height: 44
        text: (row.item?.IsSelected ?? false) ? "\ue986" : "\ue985"
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 32
        color: row.tint
        verticalAlignment: Text.AlignVCenter
        HelpView.topic: "helpid_crafting_machine_prepare_project_mat_image_radio_off"
    }
    Row {
        x: 40
        height: 44
        spacing: 6
        Text {
            objectName: "matIcon"
            height: 44
            // An empty drawing (no mat) takes no room.
            visible: text.length > 0
            text: row.item?.MatIcon ?? ""
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: row.tint
            verticalAlignment: Text.AlignVCenter
            HelpView.topic: "helpid_crafting_machine_prepare_project_mat_image_mat_icon"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            AppLabel {
                objectName: "matName"
                styleClass: ["LabelBody2T"]
                text: row.item?.Text ?? ""
                color: row.tint
                HelpView.topic: "helpid_crafting_machine_prepare_project_mat_label_is_selected"
            }
            AppLabel {
                objectName: "matSize"
                styleClass: ["LabelBody2T"]
                visible: text.length > 0
                text: row.item?.MetricText ?? ""
                color: row.tint
                HelpView.topic: "helpid_crafting_machine_prepare_project_mat_label_metric_text"
            }
        }
    }
    // Over the whole row, so the gaps choose too.
    MouseArea {
        anchors.fill: parent
        onClicked: row.vm?.CraftingMatChanged(row.item)
    }
}
