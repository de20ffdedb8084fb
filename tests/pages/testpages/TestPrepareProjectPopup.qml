import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// Stands in for the prepare-project popups' layouts: shows the view model's
// lists and drives its commands from buttons.
PopupPage {
    id: popup
    required property QtObject vm

    Rectangle {
        objectName: "popupFrame"
        anchors.centerIn: parent
        width: 560
        height: 720
        radius: 12
        color: Theme.PanelButtonBackground

        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 6

            Row {
                spacing: 12
                Label {
                    objectName: "step"
                    text: popup.vm.VisiblePage === 0 ? "Mat" : "Material"
                    font.pixelSize: 20
                    color: Theme.PrimaryTextColor
                }
                Button { objectName: "help"; text: popup.vm.IsInHelpMode ? "Help on" : "Help"; onClicked: popup.vm.ToggleHelpMode() }
            }
            Label { objectName: "noMat"; text: popup.vm.NoMatForMachineText; visible: text.length > 0; color: "firebrick" }
            Repeater {
                model: popup.vm.CraftingMatItems
                delegate: Rectangle {
                    objectName: "mat_" + index
                    width: 520
                    height: 30
                    color: model.IsSelected ? Theme.EmbroideryHighlightColor : "transparent"
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: (model.IsSelected ? "\u25cf " : "\u25cb ") + model.Text + "  " + model.MetricText
                        color: Theme.PrimaryTextColor
                        font.pixelSize: 15
                    }
                    MouseArea { anchors.fill: parent; onClicked: popup.vm.CraftingMatChanged(model.item) }
                }
            }
            Flow {
                objectName: "families"
                width: 520
                spacing: 4
                enabled: popup.vm.CanChangeMaterialType
                opacity: enabled ? 1 : 0.4
                Repeater {
                    model: popup.vm.MaterialItems
                    delegate: Rectangle {
                        objectName: "family_" + index
                        width: familyText.implicitWidth + 12
                        height: 24
                        radius: 4
                        color: popup.vm.SelectedMaterial.Key === model.Key ? Theme.EmbroideryHighlightColor : Theme.PanelBackground
                        Text { id: familyText; anchors.centerIn: parent; text: model.Text; color: Theme.PrimaryTextColor }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                popup.vm.SelectedMaterial = popup.vm.MaterialItems.at(index)
                                popup.vm.SelectedMaterialChanged()
                            }
                        }
                    }
                }
            }
            TextField {
                objectName: "search"
                width: 520
                placeholderText: "Search"
                onTextEdited: {
                    popup.vm.MaterialSearchText = text
                    popup.vm.MaterialSearchTextChanged()
                }
            }
            ListView {
                objectName: "materials"
                width: 520
                height: 200
                clip: true
                model: popup.vm.CraftingMaterialItems
                delegate: Rectangle {
                    objectName: "material_" + index
                    width: 520
                    height: 26
                    color: model.IsSelected ? Theme.EmbroideryHighlightColor : "transparent"
                    Text { text: model.Text; color: Theme.PrimaryTextColor; font.pixelSize: 14 }
                    MouseArea { anchors.fill: parent; onClicked: popup.vm.SetSelectedMaterialItem(model.item) }
                }
            }
            Label {
                objectName: "noMaterial"
                visible: popup.vm.SelectedCraftingMaterial === null
                text: "No matching materials found."
                color: Theme.PrimaryTextColor
            }
            Flow {
                width: 520
                spacing: 4
                Repeater {
                    model: popup.vm.MaterialSizeItems
                    delegate: Rectangle {
                        objectName: "size_" + index
                        width: sizeText.implicitWidth + 12
                        height: 24
                        radius: 4
                        color: popup.vm.SelectedMaterialSize === model.item ? Theme.EmbroideryHighlightColor : Theme.PanelBackground
                        Text { id: sizeText; anchors.centerIn: parent; text: model.Text; color: Theme.PrimaryTextColor }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                popup.vm.SelectedMaterialSize = model.item
                                popup.vm.MaterialSizeChanged()
                            }
                        }
                    }
                }
            }
            Row {
                spacing: 8
                TextField {
                    objectName: "width"
                    width: 90
                    text: popup.vm.MaterialSizeWidthInMm.toFixed(1)
                    onEditingFinished: {
                        popup.vm.MaterialSizeWidthInMm = Number(text)
                        popup.vm.OnMaterialSizeWidthChanged()
                    }
                }
                TextField {
                    objectName: "height"
                    width: 90
                    text: popup.vm.MaterialSizeHeightInMm.toFixed(1)
                    onEditingFinished: {
                        popup.vm.MaterialSizeHeightInMm = Number(text)
                        popup.vm.OnMaterialSizeHeightChanged()
                    }
                }
            }
            Row {
                spacing: 8
                Button {
                    objectName: "cancel"
                    text: "Cancel"
                    visible: !popup.vm.IsBackButtonVisible
                    onClicked: popup.vm.ClosePrepareProjectCommand()
                }
                Button {
                    objectName: "back"
                    text: "Back"
                    visible: popup.vm.IsBackButtonVisible
                    onClicked: popup.vm.ClosePrepareProjectCommand()
                }
                Button {
                    objectName: "next"
                    text: popup.vm.NextButtonText
                    enabled: popup.vm.CanChooseNextPage
                    onClicked: popup.vm.ApplyPrepareProjectCommand()
                }
            }
            Row {
                spacing: 8
                Button { objectName: "applyMat"; text: "Mat OK"; enabled: popup.vm.canApplyMatOnProject; onClicked: popup.vm.ApplyMatOnProject() }
                Button { objectName: "applyMaterial"; text: "Material OK"; enabled: popup.vm.CanChooseNextPage; onClicked: popup.vm.ApplyMaterialOnProject() }
                Button { objectName: "applySize"; text: "Size OK"; onClicked: popup.vm.ApplyMaterialSizeOnProject() }
            }
        }
    }
}
