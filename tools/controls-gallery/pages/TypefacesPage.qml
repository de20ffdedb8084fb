import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The six typefaces by alias, and the icon fonts by alias and by key value.
Column {
    spacing: 10

    Repeater {
        model: ["PoppinsRegular", "PoppinsSemiBold", "PoppinsLatinRegular", "PoppinsLatinSemiBold"]
        delegate: Row {
            id: face
            required property string modelData
            spacing: 16
            AppLabel {
                width: 320
                styleClass: ["LabelCaptionLight"]
                text: face.modelData + " (" + Theme.fontFamily(face.modelData) + ", " + Theme.fontWeight(face.modelData) + ")"
            }
            Text {
                font: Theme.font(face.modelData, 22)
                color: Theme.PrimaryTextColor
                text: "The quick brown fox · Zażółć gęślą jaźń"
            }
        }
    }

    Repeater {
        model: [
            { alias: "FontAwesome", text: "\uf060 \uf007 \uf013 \uf059 \uf135 \uf05a \uf054 \uf00c \uf00d \uf245 \uf0ea \uf080 \uf108 \uf2f1" },
            { alias: Theme.FontAwesome, text: "\uf060 \uf007 \uf013 \uf059 \uf135 \uf05a \uf054" },
            { alias: "FontIcons", text: "\ue94a \ue94b \ue94e \ue95e \uea3d \uea3f \uea41 \uea42 \uea53" },
            { alias: Theme.FontIcons, text: "\ue94a \ue94b \ue94e \ue95e \uea3d \uea3f \uea41 \uea42 \uea53" }
        ]
        delegate: Row {
            id: icons
            required property var modelData
            spacing: 16
            AppLabel {
                width: 320
                styleClass: ["LabelCaptionLight"]
                text: icons.modelData.alias + " (" + Theme.fontFamily(icons.modelData.alias) + ")"
            }
            Text {
                font: Theme.font(icons.modelData.alias, 32)
                color: Theme.EmbroideryMenuButtonIconColor
                text: icons.modelData.text
            }
        }
    }
}
