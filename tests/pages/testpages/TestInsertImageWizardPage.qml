import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Editor

// Stands in for the insert-image wizard's layout: the real preview beside the
// heading, the options, the cut-border and removal settings and the two
// buttons, each driving the view model as the wizard's panes will.
Rectangle {
    id: page
    required property InsertImagePageViewModel vm
    readonly property int step: vm.InsertImageWizardPageStep
    color: Theme.PanelBackground

    Label {
        objectName: "header"
        x: 12; y: 10
        text: page.vm.InsertImageWizardHeader
        font.pixelSize: 20
        color: Theme.PrimaryTextColor
    }
    InsertImagePreviewItem {
        objectName: "preview"
        x: 12; y: 48
        width: page.width - 300
        height: page.height - 60
        viewModel: page.vm
    }
    Column {
        x: page.width - 276; y: 48
        width: 264
        spacing: 8
        Label {
            objectName: "stepLabel"
            text: "step " + page.step
            color: Theme.PrimaryTextColor
        }
        Repeater {
            model: [[1, "Print and cut"], [2, "Print"], [3, "Background guide"], [4, "Cut to paths"], [5, "Pen to paths"]]
            delegate: Button {
                required property var modelData
                objectName: "option_" + modelData[0]
                width: 264
                text: modelData[1]
                visible: page.step === 0 && !(page.vm.InsertImageIsPNGJPG && modelData[0] >= 4)
                highlighted: page.vm.SelectedRadioButton === modelData[0]
                onClicked: page.vm.RadioButtonCommand(modelData[0])
            }
        }
        Button {
            objectName: "removeBackground"
            width: 264
            text: "Remove background"
            visible: page.step === 1 && page.vm.RemovableBackground
            onClicked: page.vm.RemoveBackgroundCommand()
        }
        Label {
            visible: page.step === 3
            text: "Tolerance " + Math.round(page.vm.ToleranceValue)
            color: Theme.PrimaryTextColor
        }
        Slider {
            objectName: "tolerance"
            width: 264
            visible: page.step === 3
            from: 0; to: 400
            value: page.vm.ToleranceValue
            onMoved: page.vm.ToleranceValue = value
        }
        Row {
            spacing: 8
            Button {
                objectName: "cancel"
                width: 128
                text: page.vm.CloseOrBackText
                onClicked: page.vm.CancelInsertImage()
            }
            Button {
                objectName: "apply"
                width: 128
                text: page.vm.ApplyOrNextInsertImageText
                enabled: page.vm.OkButtonIsEnabled
                onClicked: page.vm.ApplyInsertImage()
            }
        }
    }
}
