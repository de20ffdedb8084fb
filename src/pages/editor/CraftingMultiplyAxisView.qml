import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// One axis of step and repeat: how many copies (2 to 40), the distance from
// one copy to the next (10 to 1000 mm, shown in the editor's unit) and whether
// every second copy is mirrored. The horizontal and vertical views set which
// of the view model's values it edits and their help topics; a value goes back
// to the view model each time the user commits or toggles it.
Item {
    id: view
    // The editor's view model; without one every control keeps its default.
    property var vm: null
    // The step-and-repeat panel of the view model, which holds the members this axis edits.
    readonly property var multiply: vm?.Multiply ?? null
    property string titleMember
    property string repeatsMember
    property string sizeMember
    property string mirrorMember
    property alias mirrorGlyph: mirrorIcon.text
    // Help topics: repeats title, repeats row, size title, size row, mirror icon, mirror label, mirror switch.
    property var topics: []
    // The objectName prefix of the inputs ("horizontal" or "vertical").
    property string prefix

    implicitHeight: outputPanel.height

    function write(member, value) {
        if (view.multiply)
            view.multiply[member] = value;
    }

    // A sub-heading, then the input at the row's end.
    component InputBlock: Column {
        id: block
        property alias title: blockTitle.text
        property alias titleName: blockTitle.objectName
        property string titleTopic
        property string rowTopic
        default property alias input: inputRow.data
        width: parent ? parent.width : 0
        spacing: 24
        AppLabel {
            id: blockTitle
            width: block.width
            styleClass: ["LabelPanelSubHeading"]
            elide: Text.ElideRight
            HelpView.topic: block.titleTopic
        }
        Item {
            id: inputRow
            width: block.width
            height: 44
            HelpView.topic: block.rowTopic
        }
    }

    Column {
        id: outputPanel
        objectName: "outputPanel"
        width: view.width
        spacing: 32

        InputBlock {
            title: view.multiply?.[view.titleMember] ?? ""
            titleName: view.prefix + "RepeatsTitle"
            titleTopic: view.topics[0] ?? ""
            rowTopic: view.topics[1] ?? ""
            NumericControl {
                objectName: view.prefix + "Repeats"
                anchors.right: parent.right
                width: 178
                height: 44
                minimumValue: 2
                maximumValue: 40
                precision: 0
                value: view.multiply?.[view.repeatsMember] ?? 2
                onValueCommitted: view.write(view.repeatsMember, Math.round(value))
            }
        }
        InputBlock {
            title: Tr.tr("emb_transform_view_label_size")
            titleTopic: view.topics[2] ?? ""
            rowTopic: view.topics[3] ?? ""
            MeasurementControl {
                objectName: view.prefix + "Size"
                anchors.right: parent.right
                width: 178
                height: 44
                measurementUnits: view.vm?.MeasurementUnits ?? 0
                minimumValue: 10
                maximumValue: 1000
                precision: 1
                useUnitsConverters: true
                value: view.multiply?.[view.sizeMember] ?? 10
                onValueCommitted: view.write(view.sizeMember, value)
            }
        }
        Item {
            width: outputPanel.width
            height: 44
            Text {
                id: mirrorIcon
                width: 44
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                color: Theme.PrimaryTextColor
                HelpView.topic: view.topics[4] ?? ""
            }
            AppLabel {
                x: 44 + 8
                width: mirrorSwitch.x - 8 - x
                height: parent.height
                styleClass: ["LabelBody2"]
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: Tr.tr("emb_multiply_panel_label_mirror")
                HelpView.topic: view.topics[5] ?? ""
            }
            AppSwitch {
                id: mirrorSwitch
                objectName: view.prefix + "Mirror"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: view.multiply?.[view.mirrorMember] ?? false
                HelpView.topic: view.topics[6] ?? ""
                onToggled: view.write(view.mirrorMember, checked)
            }
        }
        AppBox {
            width: outputPanel.width
            styleClass: ["PanelDivider"]
        }
    }
}
