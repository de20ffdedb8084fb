import QtQuick
import Stitchwork.Controls
import Stitchwork.Editor

// The editor's top-left bar: undo, redo, save, settings and help, one button
// per item of the view model's list.
AppFrame {
    id: bar
    required property CraftingMachineCanvasPageViewModel vm

    styleClass: ["EmbroideryPanel"]
    cornerRadius: 12
    padding: 4

    Row {
        spacing: 4
        Repeater {
            model: bar.vm.Toolbars.TopLeftBarItemSource
            delegate: ToolbarButtonWithOverlay {
                required property var model
                item: model.item
                command: function(item) { bar.vm.Toolbars.TopLeftBarSelectedCommand(item) }
            }
        }
    }
}
