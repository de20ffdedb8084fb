import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// ToggleButtonItem and CheckButtonItem in the three templates, unselected and selected.
Column {
    spacing: 20

    Row {
        spacing: 12
        ToggleButtonItem { icon: "\ue963"; controlTemplate: Templates.tabButtonItemTemplate }
        ToggleButtonItem { icon: "\ue964"; selected: true; controlTemplate: Templates.tabButtonItemTemplate }
        ToggleButtonItem { icon: "\ue965"; controlTemplate: Templates.tabButtonItemTemplate }
    }

    Column {
        spacing: 8
        CheckButtonItem { width: 320; text: "Weld the border"; controlTemplate: Templates.checkButtonTemplate }
        CheckButtonItem { width: 320; text: "Remove the inner shapes"; selected: true
                          controlTemplate: Templates.checkButtonTemplate }
    }

    Column {
        spacing: 8
        ToggleButtonItem { width: 320; text: "Millimetres"; selected: true; controlTemplate: Templates.radioButtonTemplate }
        ToggleButtonItem { width: 320; text: "Inches"; controlTemplate: Templates.radioButtonTemplate }
    }
}
