import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// Sliders, switches and radio buttons, with the tab class's checked states.
Column {
    spacing: 16

    AppSlider { width: 300; value: 0.4 }
    AppSlider { width: 300; value: 0.8; enabled: false }

    Row {
        spacing: 24
        AppSwitch { text: "On"; checked: true }
        AppSwitch { text: "Off" }
        AppSwitch { text: "Disabled"; checked: true; enabled: false }
    }

    Row {
        spacing: 24
        AppRadioButton { text: "Radio one"; checked: true }
        AppRadioButton { text: "Radio two" }
    }

    // The tab templates draw the checked tab on the accent; textColor is their caption colour.
    Row {
        spacing: 24
        Repeater {
            model: ["Tab one", "Tab two"]
            delegate: Rectangle {
                id: tab
                required property string modelData
                required property int index
                width: 160
                height: 44
                radius: 12
                color: button.checked ? Theme.AccentColor : "transparent"
                AppRadioButton {
                    id: button
                    anchors.centerIn: parent
                    styleClass: ["TabButtonStyle"]
                    checked: tab.index === 0
                    text: tab.modelData
                }
            }
        }
    }
}
