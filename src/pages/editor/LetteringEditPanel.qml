import QtQuick
import QtQuick.Controls as Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The lettering panel: the text, the font and its style, the size in points,
// the letter gap, the line height, the alignment, and converting the letters
// into paths. Every value is the view model's: text, size, gap, line height
// and alignment reach the design after its pause as one step, font and style
// at once. Opening the text editor on the canvas focuses the text box and
// brings this panel back to its top.
Item {
    id: panel
    required property var vm

    implicitWidth: 248

    // A sub-heading above a section's input.
    component SubHeading: AppLabel {
        width: parent ? parent.width : 0
        styleClass: ["LabelPanelSubHeading"]
        elide: Text.ElideRight
    }
    // A number section: its heading, then its glyph beside the number box.
    component NumberSection: Column {
        id: section
        property alias heading: title.text
        property string headingTopic
        property string rowTopic
        property alias glyph: icon.text
        default property alias box: boxSlot.data
        width: parent ? parent.width : 0
        spacing: 16
        SubHeading {
            id: title
            HelpView.topic: section.headingTopic
        }
        Item {
            id: row
            width: section.width
            height: 44
            HelpView.topic: section.rowTopic
            Text {
                id: icon
                width: 44
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                color: Theme.PrimaryTextColor
            }
            Item {
                id: boxSlot
                x: 60
                width: row.width - 60
                height: 44
            }
        }
    }
    // An alignment: selected while it is the letters' one alone.
    component AlignmentButton: ToggleButtonItem {
        width: 44
        height: 44
        controlTemplate: Templates.tabButtonItemTemplate
        command: panel.vm?.LetteringPanel?.LetteringAlignmentCommand ?? null
    }

    // The double click that opens the text may come before this panel is
    // built: a panel built late asks whether it missed it.
    function takeTextEditorRequest() {
        if (textFrame.visible && panel.vm && panel.vm.LetteringPanel.TakeTextEditorRequest())
            textBox.focusAndSelectAll();
    }
    Component.onCompleted: Qt.callLater(takeTextEditorRequest)
    Connections {
        target: panel.vm?.LetteringPanel ?? null
        function onEnableTextEditor() { panel.takeTextEditorRequest() }
        function onScrollToTop() {
            if (scrollView.contentY > 0)
                Qt.callLater(() => toTop.restart());
        }
    }
    NumberAnimation {
        id: toTop
        target: scrollView
        property: "contentY"
        to: 0
        duration: 250
        easing.type: Easing.OutCubic
    }

    // The panel reaches into the right panel's margins, so it scrolls edge to edge.
    Flickable {
        id: scrollView
        objectName: "scrollView"
        anchors { fill: parent; leftMargin: -32; rightMargin: -32; bottomMargin: -32 }
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Drawn while the panel is taller than its place: a sign that more lies below.
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: size < 1 ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded }

        Column {
            id: column
            x: 32
            width: scrollView.width - 64
            bottomPadding: 32
            spacing: 24

            AppLabel {
                objectName: "letteringTitle"
                width: column.width
                topPadding: 16
                bottomPadding: 8
                styleClass: ["LabelPanelHeading"]
                text: Tr.tr("emb_lettering_panel_label_lettering")
                HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_lettering_title"
            }

            // Hidden while the selected letterings have different texts.
            Rectangle {
                id: textFrame
                objectName: "textFrame"
                width: column.width
                height: textBox.implicitHeight + 16
                radius: 12
                border.width: 1
                border.color: Theme.PanelButtonBorder
                color: Theme.PanelButtonPressedText
                visible: panel.vm?.LetteringPanel?.HasLetteringText ?? false
                HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_text_editor"
                CustomTextEditor {
                    id: textBox
                    objectName: "Text"
                    x: 8
                    y: 8
                    width: textFrame.width - 16
                    padding: 0
                    font: Theme.font("PoppinsRegular", 12)
                    caretOffColor: textFrame.color
                    text: panel.vm?.LetteringPanel?.LetteringText ?? ""
                    // The text is the document's: save, undo and redo here are
                    // the editor's keys, and the box keeps no history of its own.
                    property bool passesEditorKeys: true
                    Keys.onPressed: (event) => {
                        if (event.matches(StandardKey.Undo) || event.matches(StandardKey.Redo))
                            event.accepted = true;
                    }
                    // The text shown before the last change.
                    property string shownText: ""
                    // Where a text that came from the design (undo, redo)
                    // differs from the one shown before ends in it: the caret
                    // goes there, not to the start the new text puts it at.
                    function changeEnd(before, after) {
                        let start = 0;
                        while (start < before.length && start < after.length && before[start] === after[start])
                            ++start;
                        let tail = 0;
                        while (tail < before.length - start && tail < after.length - start
                               && before[before.length - 1 - tail] === after[after.length - 1 - tail])
                            ++tail;
                        return after.length - tail;
                    }
                    // Only a text the user changed goes to the view model; the
                    // view model applies it when it differs from the loaded one.
                    onTextChanged: {
                        const before = shownText;
                        shownText = text;
                        if (!panel.vm || text === panel.vm.LetteringPanel.LetteringText) {
                            if (activeFocus && before !== text)
                                cursorPosition = changeEnd(before, text);
                            return;
                        }
                        panel.vm.LetteringPanel.LetteringText = text;
                        panel.vm.LetteringPanel.UpdateLetteringText();
                    }
                    // Leaving the box (a click on the canvas) hands its text
                    // over at once, to the letters it was typed for.
                    onActiveFocusChanged: {
                        if (!activeFocus && panel.vm)
                            panel.vm.LetteringPanel.ApplyPendingLetteringChange();
                    }
                }
            }

            Column {
                objectName: "fontSection"
                width: column.width
                spacing: 16
                SubHeading {
                    text: Tr.tr("crafting_lettering_panel_label_font")
                    HelpView.hint: "Font"
                    HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_font_title"
                }
                PanelActionFrame {
                    objectName: "fontButton"
                    width: column.width
                    glyph: "\uE9B9"
                    command: panel.vm?.LetteringPanel?.FontButtonCmd ?? null
                    label.x: 50
                    label.width: width - 50
                    label.styleClass: ["ListLabelDesc"]
                    label.font.family: Theme.fontFamily("PoppinsLatinRegular")
                    label.font.pixelSize: 16
                    label.horizontalAlignment: Text.AlignHCenter
                    caption: (panel.vm?.LetteringPanel?.HasMixedFonts ?? false) ? Tr.tr("common_mixed_values")
                                                                : (panel.vm?.LetteringPanel?.LetteringFont ?? "")
                    HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_font_selection_button"
                }
                PickerEx {
                    objectName: "fontStyle"
                    width: column.width
                    height: 44
                    fontSize: 14
                    itemsSource: panel.vm?.LetteringPanel?.LetteringFontStyles ?? null
                    selectedItem: panel.vm?.LetteringPanel?.SelectedFontStyle ?? null
                    displayMember: "Text"
                    hasMixedValues: panel.vm?.LetteringPanel?.HasMixedFontStyle ?? false
                    // Shown while no style of the font is the stored one.
                    title: panel.vm?.LetteringPanel?.MissingFontStyle ?? ""
                    mixedValuesText: Tr.tr("common_mixed_values")
                    selectionChangedCommand: panel.vm?.LetteringPanel?.FontStyleChanged ?? null
                    HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_font_style_picker"
                    onSelectionChosen: (item) => { if (panel.vm) panel.vm.LetteringPanel.SelectedFontStyle = item; }
                }
            }

            NumberSection {
                objectName: "sizeSection"
                heading: Tr.tr("emb_lettering_panel_label_size")
                headingTopic: "helpid_crafting_machine_canvas_lettering_panel_size_title"
                rowTopic: "helpid_crafting_machine_canvas_lettering_panel_size_controller"
                glyph: "\uE9BC"
                NumericControl {
                    objectName: "letteringSize"
                    anchors.fill: parent
                    precision: 0
                    minimumValue: 8
                    maximumValue: 2000
                    value: panel.vm?.LetteringPanel?.LetteringSizePoints ?? 8
                    hasMixedValues: panel.vm?.LetteringPanel?.HasMixedLetteringSize ?? false
                    onValueCommitted: {
                        if (!panel.vm)
                            return;
                        panel.vm.LetteringPanel.LetteringSizePoints = Math.round(value);
                        panel.vm.LetteringPanel.UpdateLetteringSize();
                    }
                }
            }
            NumberSection {
                objectName: "gapSection"
                heading: Tr.tr("emb_lettering_panel_label_gap")
                headingTopic: "helpid_crafting_machine_canvas_lettering_panel_gap_title"
                rowTopic: "helpid_crafting_machine_canvas_lettering_panel_gap_controller"
                glyph: "\uE9BD"
                NumericControl {
                    objectName: "letteringGap"
                    anchors.fill: parent
                    precision: 0
                    minimumValue: -99
                    maximumValue: 99
                    value: panel.vm?.LetteringPanel?.LetteringGap ?? 0
                    hasMixedValues: panel.vm?.LetteringPanel?.HasMixedLetteringGap ?? false
                    onValueCommitted: {
                        if (!panel.vm)
                            return;
                        panel.vm.LetteringPanel.LetteringGap = Math.round(value);
                        panel.vm.LetteringPanel.UpdateLetteringGap();
                    }
                }
            }
            NumberSection {
                objectName: "lineHeightSection"
                heading: Tr.tr("emb_lettering_panel_label_line_height")
                headingTopic: "helpid_crafting_machine_canvas_lettering_panel_line_height_title"
                rowTopic: "helpid_crafting_machine_canvas_lettering_panel_line_height_controller"
                glyph: "\uE9BE"
                NumericControl {
                    objectName: "letteringLineHeight"
                    anchors.fill: parent
                    precision: 1
                    minimumValue: 0.1
                    maximumValue: 3.0
                    value: panel.vm?.LetteringPanel?.LetteringLineHeight ?? 1
                    hasMixedValues: panel.vm?.LetteringPanel?.HasMixedLetteringLineHeight ?? false
                    onValueCommitted: {
                        if (!panel.vm)
                            return;
                        panel.vm.LetteringPanel.LetteringLineHeight = value;
                        panel.vm.LetteringPanel.UpdateLetteringLineHeight();
                    }
                }
            }

            Rectangle {
                objectName: "alignmentStrip"
                width: 132
                height: 44
                radius: 12
                color: Theme.EmbroideryMenuButtonColor
                Row {
                    AlignmentButton {
                        objectName: "alignLeft"
                        commandParameter: 0
                        icon: "\uE9C0"
                        selected: panel.vm?.LetteringPanel?.IsLetteringLeftAligned ?? false
                        HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_left_allignment"
                    }
                    AlignmentButton {
                        objectName: "alignCenter"
                        commandParameter: 1
                        icon: "\uE9C1"
                        selected: panel.vm?.LetteringPanel?.IsLetteringCenterAligned ?? false
                        HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_center_allignment"
                    }
                    AlignmentButton {
                        objectName: "alignRight"
                        commandParameter: 2
                        icon: "\uE9C2"
                        selected: panel.vm?.LetteringPanel?.IsLetteringRightAligned ?? false
                        HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_right_allignment"
                    }
                }
            }

            SectionDivider { width: column.width; above: 8; below: 8 }
            PanelActionFrame {
                objectName: "convertToPaths"
                width: column.width
                glyph: "\uEA12"
                caption: Tr.tr("crafting_project_path_label_convert_to_paths")
                command: panel.vm?.LetteringPanel?.ConvertLetteringToPaths ?? null
                HelpView.topic: "helpid_crafting_machine_canvas_lettering_panel_convert_to_paths_button"
            }
        }
    }
}
