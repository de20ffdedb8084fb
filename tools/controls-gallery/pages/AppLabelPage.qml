import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// AppLabel with the implicit style and each text style class.
Column {
    spacing: 6

    Repeater {
        model: gallery.textStyles
        delegate: Row {
            id: row
            required property string modelData
            spacing: 16

            AppLabel {
                width: 220
                styleClass: ["LabelCaptionLight"]
                text: row.modelData === "" ? "(implicit)" : row.modelData
            }
            AppLabel {
                styleClass: row.modelData === "" ? [] : [row.modelData]
                text: Tr.tr("emb_search_text_entry_Search") + " · " + Tr.tr("crafting_project_path_label_stroke")
                      + " · Ąćęłńóśźż 0123456789"
            }
        }
    }
}
