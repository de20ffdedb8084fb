import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The colour swatches: set colours, an unset one, and the on-off swatch on and
// off. (The gallery has no dialog service: a tap opens nothing here.)
Column {
    spacing: 16

    Row {
        spacing: 12
        Repeater {
            model: ["#FF753E7C", "#FFE53935", "#FF43A047", "#FFFFFFFF", "#FF121212"]
            delegate: ColorPicker {
                required property string modelData
                width: 64
                height: 44
                cornerRadius: 8
                borderColor: Theme.PanelButtonBorder
                color: modelData
            }
        }
        ColorPicker { width: 64; height: 44; cornerRadius: 8; borderColor: Theme.PanelButtonBorder }
    }

    Row {
        spacing: 12
        ColorOnOffPicker { width: 64; height: 64; color: "#FF753E7C" }
        ColorOnOffPicker { width: 64; height: 64; color: "#FF753E7C"; colorIsOff: true }
        ColorOnOffPicker { width: 64; height: 64; color: "#FF43A047" }
        ColorOnOffPicker { width: 64; height: 64; color: "#FF43A047"; colorIsOff: true }
    }
}
