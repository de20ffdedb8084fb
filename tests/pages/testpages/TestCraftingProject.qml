import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// Stands in for the project page's layout: the material cells with their
// icons, the selected material's sheet on its mat, the settings and the
// buttons that drive the view model's commands.
Rectangle {
    id: page
    required property QtObject vm
    color: Theme.PanelBackground

    component Action: Button {
        font.pixelSize: 14
        height: 32
    }

    Column {
        objectName: "materialList"
        x: 12; y: 12
        spacing: 8
        Repeater {
            model: page.vm.Materials
            delegate: Rectangle {
                id: cell
                objectName: "materialCell_" + index
                readonly property color iconColor: model.MaterialIconColor
                readonly property var icons: [model.IconTopLeft, model.IconTopMiddle, model.IconTopRight,
                                              model.IconCenterLeft, model.IconCenterMiddle, model.IconCenterRight,
                                              model.IconBottomLeft, model.IconBottomMiddle, model.IconBottomRight]
                width: 96; height: 96
                radius: 8
                color: model.MaterialColor
                border.width: model.IsSelected ? 4 : 1
                border.color: model.IsSelected ? Theme.EmbroideryHighlightColor : "#808080"
                Text {
                    x: 6; y: 4
                    text: model.Index
                    color: model.MaterialIconColor
                    font.pixelSize: 14
                }
                Grid {
                    anchors.centerIn: parent
                    columns: 3
                    spacing: 2
                    Repeater {
                        model: cell.icons
                        delegate: Text {
                            width: 22; height: 22
                            text: modelData || ""
                            font.family: Theme.fontFamily(Theme.FontIcons)
                            font.pixelSize: 20
                            color: cell.iconColor
                        }
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: page.vm.SelectItemCommand(model.item) }
            }
        }
    }

    // The sheet on the mat, scaled to the preview area.
    Rectangle {
        id: preview
        objectName: "preview"
        x: 124; y: 12
        width: 420; height: page.height - 24
        color: "#9e9e9e"
        readonly property real scale: Math.min((width - 20) / Math.max(1, page.vm.CraftingMatWidthInMm),
                                               (height - 20) / Math.max(1, page.vm.CraftingMatHeightInMm))
        Rectangle {
            objectName: "mat"
            anchors.centerIn: parent
            width: page.vm.CraftingMatWidthInMm * preview.scale
            height: page.vm.CraftingMatHeightInMm * preview.scale
            color: "#d3d3d3"
            radius: 6
            Rectangle {
                objectName: "sheet"
                width: page.vm.MaterialSizeWidthInMm * preview.scale
                height: page.vm.MaterialSizeHeightInMm * preview.scale
                color: page.vm.SelectedMaterialColor
                border.color: "#424242"
            }
        }
    }

    Column {
        x: 560; y: 12
        spacing: 6
        width: page.width - 572
        Label { objectName: "matText"; text: page.vm.SelectedCraftingMat ? page.vm.SelectedCraftingMat.Text : ""; color: Theme.PrimaryTextColor; font.pixelSize: 16 }
        Label { objectName: "materialText"; text: page.vm.SelectedCraftingMaterial ? page.vm.SelectedCraftingMaterial.Text : ""; color: Theme.PrimaryTextColor; font.pixelSize: 16 }
        Label {
            objectName: "sizeText"
            text: (page.vm.SelectedMaterialSize ? page.vm.SelectedMaterialSize.Text + "  " : "")
                  + page.vm.MaterialSizeWidthInMm.toFixed(1) + " x " + page.vm.MaterialSizeHeightInMm.toFixed(1) + " mm"
            color: Theme.PrimaryTextColor; font.pixelSize: 16
        }
        Row {
            spacing: 6
            Action { objectName: "matButton"; text: "Mat"; enabled: page.vm.canShowMatOptions; onClicked: page.vm.ShowMatOptions() }
            Action { objectName: "materialButton"; text: "Material"; enabled: page.vm.canShowMaterialOption; onClicked: page.vm.ShowMaterialOption() }
            Action { objectName: "sizeButton"; text: "Size"; enabled: page.vm.canShowMaterialSizeOption; onClicked: page.vm.ShowMaterialSizeOption() }
        }
        Action { objectName: "rearrange"; text: (page.vm.ArrangeCutPieces === 0 ? "\u25cf " : "\u25cb ") + "Rearrange to reduce waste"; onClicked: page.vm.CutPiecesCommand(0) }
        Action { objectName: "keep"; text: (page.vm.ArrangeCutPieces === 1 ? "\u25cf " : "\u25cb ") + "Do not rearrange"; onClicked: page.vm.CutPiecesCommand(1) }
        Action { objectName: "manual"; text: (page.vm.ManualSwitch ? "\u2611 " : "\u2610 ") + "Arrange by hand"; onClicked: page.vm.ToggleManualSwitch() }
        Action { objectName: "moveToTop"; text: (page.vm.MoveToTopSwitch ? "\u2611 " : "\u2610 ") + "Move to top"; onClicked: page.vm.ToggleMoveToTop() }
        Switch {
            objectName: "flip"
            text: "Flip for reverse cutting" + (page.vm.FlipForReverseCuttingAutomaticallyEnabled ? " (auto)" : "")
            enabled: page.vm.CanFlipForReverseCutting
            checked: page.vm.FlipForReverseCutting
            onToggled: { page.vm.FlipForReverseCutting = checked; page.vm.OnFlipForReverseCuttingToggled() }
        }
        Row {
            spacing: 6
            Action { objectName: "print"; text: "Print"; enabled: page.vm.CanPrint && page.vm.canPrintCmd; onClicked: page.vm.PrintCmd() }
            Action { objectName: "send"; text: "Send"; enabled: page.vm.CanSendToCutter; onClicked: page.vm.SendToCutter() }
            Action { objectName: "help"; text: page.vm.IsInHelpMode ? "Help on" : "Help"; onClicked: page.vm.ToggleHelpMode() }
            Action { objectName: "close"; text: "Close"; onClicked: page.vm.CloseCraftingProject() }
        }
        Row {
            spacing: 4
            Repeater {
                model: page.vm.ZoomToolbarItemSource
                delegate: Label {
                    objectName: "zoom_" + model.ItemClassID
                    width: 44; height: 44
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: model.ItemIcon
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 40
                    color: model.IconColor
                    background: Rectangle { color: Theme.PanelButtonBackground; radius: 12 }
                    MouseArea { anchors.fill: parent; onClicked: page.vm.ZoomToolbarSelectedItemCommand(model.item) }
                }
            }
        }
    }
}
