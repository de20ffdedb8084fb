import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// Hover each button: its tooltip shows at the side it names.
Item {
    Grid {
        x: 200
        y: 120
        columns: 2
        spacing: 120

        Repeater {
            model: ["Bottom", "Right", "Left", "Top"]
            delegate: AppButton {
                required property string modelData
                required property int index
                styleClass: ["OutlineButton"]
                text: modelData
                TooltipEffect.position: index
                TooltipEffect.text: "Tooltip at " + modelData.toLowerCase()
            }
        }
    }
}
