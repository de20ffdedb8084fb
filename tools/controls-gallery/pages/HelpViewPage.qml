import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The help overlay over a sample panel. In help mode a tap on a control shows
// its topic below instead of acting; the help button's topic leaves help mode.
Row {
    spacing: 24

    Item {
        width: 320
        height: 360

        Rectangle {
            id: panel
            objectName: "samplePanel"
            anchors.fill: parent
            radius: 8
            color: Theme.PanelBackground
            border.color: Theme.DividerColor
            HelpView.topic: "helpid_canvas_page_right_toolbar_view_panel"

            Column {
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14

                Row {
                    width: parent.width
                    AppLabel {
                        width: parent.width - help.width
                        anchors.verticalCenter: parent.verticalCenter
                        styleClass: ["LabelPanelHeading"]
                        text: "View"
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_label"
                    }
                    Rectangle {
                        id: help
                        objectName: "helpButton"
                        width: 36
                        height: 36
                        radius: 18
                        color: gallery.helpMode ? Theme.EmbroideryMenuButtonIconColor : Theme.PanelBackground
                        border.color: Theme.DividerColor
                        HelpView.topic: "not_a_helpid_toggle_help_mode"
                        AppLabel {
                            anchors.centerIn: parent
                            text: "?"
                            color: gallery.helpMode ? Theme.EmbroideryMenuButtonActiveIconColor
                                                    : Theme.PrimaryTextColor
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: gallery.helpMode = !gallery.helpMode
                        }
                    }
                }
                Row {
                    spacing: 12
                    AppLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Ruler"
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_display_ruler_label"
                    }
                    AppSwitch {
                        checked: true
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_ruler_visibility_switch"
                    }
                }
                Row {
                    spacing: 12
                    AppLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Grid"
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_display_grid_label"
                    }
                    AppSwitch {
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_grid_visible_switch"
                    }
                }
                AppSlider {
                    width: parent.width
                    value: 0.4
                    HelpView.topic: "helpid_crafting_machine_canvas_view_panel_size_control"
                }
                Row {
                    spacing: 12
                    AppButton {
                        text: "Zoom to canvas"
                        HelpView.topic: "helpid_crafting_machine_canvas_toolbar_zoom_to_canvas_button"
                    }
                    AppButton {
                        text: "Swap"
                        HelpView.topic: "helpid_crafting_machine_canvas_view_panel_swap"
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 56
                    radius: 4
                    color: Theme.PanelTextboxBackground
                    border.color: Theme.PanelTextboxBorder
                    // No topic: taps here reach the panel's.
                    AppLabel {
                        anchors.centerIn: parent
                        styleClass: ["LabelCaptionLight"]
                        text: "A part without a topic of its own"
                    }
                }
            }
        }

        HelpView {
            objectName: "overlay"
            anchors.fill: parent
            searchElement: panel
            isInHelpMode: gallery.helpMode
            helpCommand: gallery.helpCommand
        }
    }

    Column {
        spacing: 8
        width: 360
        AppLabel {
            styleClass: ["LabelHeading2"]
            text: gallery.helpMode ? "Help mode: tap a control" : "Help mode is off"
        }
        AppLabel {
            width: parent.width
            wrapMode: Text.Wrap
            styleClass: ["LabelCaption"]
            text: gallery.lastHelpTopic === "" ? "No topic shown yet" : "Topic: " + gallery.lastHelpTopic
        }
        AppLabel {
            width: parent.width
            wrapMode: Text.Wrap
            styleClass: ["LabelCaptionLight"]
            text: "The overlay draws nothing; out of help mode the controls act as usual. The \"?\" button enters "
                  + "help mode and, in help mode, leaves it."
        }
    }
}
