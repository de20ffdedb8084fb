import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The colour dialog: the chosen colour on top, then three tabs (the palette
// with the last used colours, the triangle with HSL sliders, the triangle
// with RGB sliders and typed channels), Cancel and OK. A tap beside it
// cancels. Its height follows the window, at most 691 with 60 kept free
// above and below.
AppFrame {
    id: dialog

    required property ColorPickerDialogViewModel vm
    property bool closeOnBackdropTap: true
    // Read by the frame sizer: at least 60 stays free on every side anyway.
    property real margin: 24
    readonly property real maxFrameHeight: 691
    property real contentTopMargin: 8
    readonly property bool helpMode: dialog.vm ? dialog.vm.IsInHelpMode : false

    width: 344
    implicitHeight: maxFrameHeight
    padding: 0
    cornerRadius: 16
    styleClass: ["EmbroideryPanel"]

    function help(topic) {
        if (dialog.vm)
            dialog.vm.HelpCommand(topic);
    }
    // A page taller than 811 gives the frame its 691 and the tab content its
    // top margin of 0 for good; a lower one makes the frame 120 lower than it.
    function fitToPage() {
        const room = sizer.AvailableHeight(dialog);
        if (isNaN(room))
            return;
        if (room > maxFrameHeight) {
            contentTopMargin = 0;
            height = maxFrameHeight;
        } else {
            height = room;
        }
    }
    // The triangle and the view model share the colour both ways; a colour
    // the triangle already shows is not handed back, so its hue stays.
    function showColor() {
        if (!dialog.vm || Qt.colorEqual(colorTraingle.selectedColor.color, dialog.vm.Color))
            return;
        const c = dialog.vm.Color;
        colorTraingle.setRgba(c.r, c.g, c.b, c.a);
    }

    DialogFrameSizer {
        id: sizer
        frame: dialog
        onPageResized: dialog.fitToPage()
    }
    // The view model's colour, followed (its signal's upper-case name has no QML handler).
    readonly property color vmColor: dialog.vm ? dialog.vm.Color : "transparent"
    onVmColorChanged: showColor()
    Component.onCompleted: showColor()

    Item {
        id: grid
        objectName: "grid"
        anchors.fill: parent

        // Row 0: the title, centred, with the help switch at the right.
        Item {
            id: titleRow
            width: grid.width
            height: title.height + 24

            AppLabel {
                id: title
                objectName: "colorPickerTitle"
                x: 52
                y: 24
                width: titleRow.width - 104
                styleClass: ["LabelPanelHeadingT"]
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: Tr.tr("common_label_set_color")
                TapHandler { onTapped: dialog.help(dialog.vm ? dialog.vm.ModalTitleHelpID : "") }
            }
            Rectangle {
                objectName: "colorPickerHelp"
                x: titleRow.width - width - 8
                anchors.verticalCenter: titleRow.verticalCenter
                width: 44
                height: 44
                radius: 12
                color: dialog.helpMode ? Theme.EmbroideryMenuButtonIconColor : Theme.PanelBackground
                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "\ue94b"
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 44
                    color: dialog.helpMode ? Theme.EmbroideryMenuButtonActiveIconColor : Theme.PrimaryTextColor
                }
                TapHandler { onTapped: if (dialog.vm) dialog.vm.ToggleHelpMode() }
            }
        }

        // Row 1: the colour being chosen.
        Item {
            id: topGrid
            objectName: "topGrid"
            y: titleRow.height
            width: grid.width
            height: 84

            Rectangle {
                objectName: "colorPreview"
                x: 32
                y: 32
                width: topGrid.width - 64
                height: 44
                radius: 12
                border.width: 2
                border.color: Theme.fixedColor("ThreadItemBorderColor")
                color: dialog.vm ? dialog.vm.Color : "transparent"
                HelpView.topic: "helpid_emb_modal_color_picker_selected_color"
            }
            HelpView {
                anchors.fill: parent
                searchElement: topGrid
                isInHelpMode: dialog.helpMode
                helpCommand: dialog.vm ? dialog.vm.HelpCommandObject : null
            }
        }

        // Row 2: the three tabs; the palette is chosen at opening.
        Item {
            id: tabBar
            y: topGrid.y + topGrid.height
            width: grid.width
            height: 68

            Rectangle {
                x: 32
                y: 24
                width: tabBar.width - 64
                height: 44
                radius: 12
                color: Theme.EmbroideryMenuButtonColor

                ButtonGroup { id: viewTabs }
                Row {
                    id: tabsGrid
                    objectName: "tabsGrid"
                    anchors.fill: parent

                    ViewTab {
                        id: colorPaletteTabBtn
                        objectName: "colorPaletteTabBtn"
                        width: tabsGrid.width / 3
                        height: tabsGrid.height
                        checked: true
                        ButtonGroup.group: viewTabs
                        glyph: "\ue97e"
                        HelpView.topic: "helpid_emb_modal_color_picker_last_used_color_tab"
                    }
                    ViewTab {
                        id: hslVisibility
                        objectName: "hslVisibility"
                        width: tabsGrid.width / 3
                        height: tabsGrid.height
                        ButtonGroup.group: viewTabs
                        text: Tr.tr("crafting_machine_canvas_color_picker_HSL")
                        HelpView.topic: "helpid_emb_modal_color_picker_color_hsl_tab"
                    }
                    ViewTab {
                        id: rgbVisibility
                        objectName: "rgbVisibility"
                        width: tabsGrid.width / 3
                        height: tabsGrid.height
                        ButtonGroup.group: viewTabs
                        text: Tr.tr("crafting_machine_canvas_color_picker_RGB")
                        HelpView.topic: "helpid_emb_modal_color_picker_color_rgb_tab"
                    }
                }
                HelpView {
                    anchors.fill: parent
                    searchElement: tabsGrid
                    isInHelpMode: dialog.helpMode
                    helpCommand: dialog.vm ? dialog.vm.HelpCommandObject : null
                }
            }
        }

        // Row 3: what the chosen tab shows; it scrolls when the window is low,
        // except while a drag runs in the triangle.
        Binding {
            target: tabContentScrollView.contentItem
            property: "interactive"
            value: dialog.vm ? dialog.vm.HasScrollEnabled : true
        }
        CustomScrollView {
            id: tabContentScrollView
            objectName: "tabContentScrollView"
            x: 32
            y: tabBar.y + tabBar.height + dialog.contentTopMargin
            width: grid.width - 64
            height: Math.max(0, okCancelRow.y - y)
            padding: 0
            clip: true
            contentWidth: availableWidth
            contentHeight: slidersGrid.height

            Item {
                id: slidersGrid
                objectName: "slidersGrid"
                width: tabContentScrollView.availableWidth
                height: colorPaletteTabBtn.checked ? colorPaletteTabGrid.height + 32 : triangleArea.height

                // The palette: the six last used colours, then 42 fixed ones.
                Column {
                    id: colorPaletteTabGrid
                    objectName: "colorPaletteTabGrid"
                    x: 8
                    y: 16
                    width: slidersGrid.width - 16
                    spacing: 16
                    visible: colorPaletteTabBtn.checked

                    Row {
                        objectName: "lastUsedColors"
                        height: 44
                        HelpView.topic: "helpid_emb_modal_color_picker_last_used_colors"
                        Repeater {
                            model: dialog.vm ? dialog.vm.LastUsedColorSwatchItems : null
                            delegate: ColorSwatchCell {
                                required property int index
                                objectName: "lastUsed" + index
                                command: dialog.vm ? dialog.vm.LastColorClickCmd : null
                            }
                        }
                    }
                    Flow {
                        objectName: "colorSwatches"
                        width: colorPaletteTabGrid.width
                        HelpView.topic: "helpid_emb_modal_color_picker_color_swatch_items"
                        Repeater {
                            model: dialog.vm ? dialog.vm.ColorSwatchItems : null
                            delegate: ColorSwatchCell {
                                required property int index
                                objectName: "swatch" + index
                                command: dialog.vm ? dialog.vm.ApplyColorCommand : null
                            }
                        }
                    }
                }

                // The triangle with the HSL sliders or the RGB panel below it.
                Column {
                    id: triangleArea
                    objectName: "triangleArea"
                    width: slidersGrid.width
                    visible: !colorPaletteTabBtn.checked
                    topPadding: 24

                    CustomColorTriangle {
                        id: colorTraingle
                        objectName: "colorTraingle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 180
                        height: 180
                        HelpView.topic: "helpid_emb_modal_color_picker_color_triangle"
                        onSelectedColorChanged: {
                            if (dialog.vm && !Qt.colorEqual(selectedColor.color, dialog.vm.Color))
                                dialog.vm.Color = selectedColor.color;
                        }
                        onIsScrollEnabledChanged: if (dialog.vm) dialog.vm.HasScrollEnabled = isScrollEnabled
                    }
                    Item { width: 1; height: 24 }
                    HSLSliders {
                        id: hslSliders
                        objectName: "HSLSliders1"
                        visible: hslVisibility.checked
                        width: 280
                        height: visible ? 115 : 0
                        showAlphaSlider: false
                        connectedColorPicker: colorTraingle
                        HelpView.topic: "helpid_emb_modal_color_picker_color_hsl_sliders"
                    }
                    Row {
                        id: rgbSliders
                        objectName: "rgbSliders"
                        visible: rgbVisibility.checked
                        height: visible ? 115 : 0

                        Column {
                            topPadding: 6
                            spacing: 15
                            Repeater {
                                model: ["emb_color_picker_dialog_label_red_initial",
                                        "emb_color_picker_dialog_label_green_initial",
                                        "emb_color_picker_dialog_label_blue_initial"]
                                delegate: AppLabel {
                                    required property string modelData
                                    height: 24
                                    verticalAlignment: Text.AlignVCenter
                                    styleClass: ["LabelPanelSubHeadingT"]
                                    text: Tr.tr(modelData)
                                }
                            }
                        }
                        // The sliders' own end space overlaps the labels and entries.
                        Item {
                            width: 180
                            height: 115
                            RGBSliders {
                                objectName: "RGBSliders1"
                                x: -20
                                width: 220
                                height: 115
                                showAlphaSlider: false
                                connectedColorPicker: colorTraingle
                                HelpView.topic: "helpid_emb_modal_color_picker_color_rgb_sliders"
                            }
                        }
                        Column {
                            topPadding: 2
                            spacing: 5
                            HelpView.topic: "helpid_emb_modal_color_picker_color_enter_rbg_values"
                            Repeater {
                                model: ["ColorR", "ColorG", "ColorB"]
                                delegate: CustomEntry {
                                    required property string modelData
                                    objectName: modelData
                                    width: 70
                                    height: 34
                                    leftPadding: 0
                                    rightPadding: 0
                                    horizontalAlignment: TextInput.AlignHCenter
                                    styleClass: ["LabelBody2"]
                                    backgroundColor: Theme.PanelTextboxBackground
                                    borderColor: Theme.EmbroideryHighlightColor
                                    borderWidth: 1
                                    isCurvedCornersEnabled: false
                                    text: dialog.vm ? dialog.vm[modelData] : ""
                                    onTextEdited: if (dialog.vm) dialog.vm[modelData] = text
                                }
                            }
                        }
                    }
                }

                HelpView {
                    anchors.fill: parent
                    searchElement: slidersGrid
                    isInHelpMode: dialog.helpMode
                    helpCommand: dialog.vm ? dialog.vm.HelpCommandObject : null
                }
            }
        }

        // Row 4: Cancel and OK.
        Item {
            id: okCancelRow
            y: grid.height - 68
            width: grid.width
            height: 68

            Row {
                id: okCancelGrid
                objectName: "okCancelGrid"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                spacing: 16

                AppButton {
                    objectName: "colorPickerCancel"
                    width: 132
                    height: 44
                    styleClass: ["CancelButton"]
                    text: Tr.tr("emb_btn_cancel")
                    HelpView.topic: "helpid_emb_modal_color_picker_cancel_button"
                    onClicked: if (dialog.vm) dialog.vm.Close()
                }
                AppButton {
                    objectName: "colorPickerOk"
                    width: 132
                    height: 44
                    styleClass: ["OKButton"]
                    text: Tr.tr("emb_btn_ok")
                    HelpView.topic: "helpid_emb_modal_color_picker_ok_button"
                    onClicked: if (dialog.vm) dialog.vm.Close(dialog.vm.Color)
                }
            }
            HelpView {
                anchors.fill: okCancelGrid
                searchElement: okCancelGrid
                isInHelpMode: dialog.helpMode
                helpCommand: dialog.vm ? dialog.vm.HelpCommandObject : null
            }
        }
    }

    // A tab: the tile in the tab style's colours, its caption or glyph on it.
    component ViewTab: AppRadioButton {
        id: tab
        property string glyph: ""
        padding: 0
        spacing: 0
        indicator: null
        styleClass: ["TabButtonStyle"]
        background: Rectangle {
            radius: 12
            color: tab.checked ? Theme.EmbroideryMenuButtonIconColor : Theme.EmbroideryMenuButtonColor
        }
        contentItem: Text {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: tab.glyph !== "" ? tab.glyph : tab.text
            font: tab.glyph !== "" ? Theme.font(Theme.FontIcons, 36) : Theme.font("PoppinsSemiBold", 16)
            // The glyph stands out in the page colour on the chosen tile.
            color: tab.glyph === "" ? tab.textColor : tab.checked ? Theme.BackgroundColor : Theme.PrimaryTextColor
        }
    }

    // A swatch of either list: a 32 x 32 square ringed in light grey in a
    // 44 x 44 cell, "DividerColor" while pressed; a tap runs the list's command
    // with the swatch.
    component ColorSwatchCell: Item {
        id: cell
        required property QtObject item
        property alias command: square.command
        width: 44
        height: 44
        PressFeedback {
            id: square
            x: 6
            y: 6
            width: 32
            height: 32
            radius: 6
            border.width: 2
            border.color: "#CACACA"
            normalColor: cell.item ? cell.item.BackgroundColor : "transparent"
            pressedColor: Theme.DividerColor
            commandParameter: cell.item
        }
    }
}
