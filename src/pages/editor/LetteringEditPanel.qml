import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The lettering panel of the editor's right side, bound to the editor's view
// model: the text, the font button, the style, size in points, letter gap,
// line height and alignment, converting to paths, and under them the path
// panel's settings for what the machine does with the letters.
Rectangle {
    id: panel
    required property var vm
    property int measurementUnits: 0

    implicitWidth: 300
    color: Theme.EmbroideryPanelColor

    // The chosen alignment shows in the panel's pressed colours.
    component AlignButton: PanelButton {
        required property int alignment
        required property bool active
        width: (column.width - 16) / 3
        leftPadding: 0
        rightPadding: 0
        highlighted: active
        styleClass: active ? ["CancelButton", "OKButton"] : ["CancelButton"]
        font.family: Theme.fontFamily(Theme.FontAwesome)
        font.weight: Theme.fontWeight(Theme.FontAwesome)
        onClicked: panel.vm.LetteringAlignmentCommand.execute(alignment)
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32 + pathPanel.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 16
            y: 16
            width: panel.width - 32
            spacing: 10

            AppLabel {
                objectName: "letteringTitle"
                styleClass: ["FramesSubHeading"]
                text: Tr.tr("emb_lettering_panel_label_lettering")
            }

            // Several texts show as an empty, disabled editor.
            Rectangle {
                width: column.width
                height: Math.max(48, editor.implicitHeight + 8)
                radius: 8
                color: Theme.PanelBackground
                border.color: Theme.PanelButtonBorder
                CustomEditor {
                    id: editor
                    objectName: "letteringText"
                    anchors { fill: parent; margins: 4 }
                    enabled: panel.vm.HasLetteringText
                    text: panel.vm.LetteringText
                    onTextChanged: {
                        if (text === panel.vm.LetteringText)
                            return;
                        panel.vm.LetteringText = text;
                        panel.vm.UpdateLetteringText();
                    }
                }
            }

            PanelCaption { text: Tr.tr("crafting_lettering_panel_label_font") }
            PanelButton {
                objectName: "fontButton"
                width: column.width
                text: panel.vm.HasMixedFonts ? "—" : panel.vm.LetteringFont
                enabled: panel.vm.FontButtonCmd.canExecute()
                onClicked: panel.vm.FontButtonCmd.execute()
            }

            PanelPicker {
                objectName: "fontStyle"
                width: column.width
                model: panel.vm.LetteringFontStyles
                enabled: count > 0
                displayText: panel.vm.HasMixedFontStyle || currentIndex < 0 ? "—" : currentText
                currentIndex: panel.styleRow(panel.vm.LetteringFontStyles, panel.vm.SelectedFontStyle)
                onActivated: (index) => {
                    panel.vm.SelectedFontStyle = model[index];
                    panel.vm.FontStyleChanged.execute();
                }
            }

            PanelCaption { text: Tr.tr("emb_lettering_panel_label_size") }
            NumericControl {
                objectName: "letteringSize"
                width: column.width
                minimumValue: 8
                maximumValue: 2000
                precision: 0
                value: panel.vm.LetteringSizePoints
                hasMixedValues: panel.vm.HasMixedLetteringSize
                onValueCommitted: {
                    panel.vm.LetteringSizePoints = Math.round(value);
                    panel.vm.UpdateLetteringSize();
                }
            }

            PanelCaption { text: Tr.tr("emb_lettering_panel_label_gap") }
            NumericControl {
                objectName: "letteringGap"
                width: column.width
                minimumValue: -99
                maximumValue: 99
                precision: 0
                value: panel.vm.LetteringGap
                hasMixedValues: panel.vm.HasMixedLetteringGap
                onValueCommitted: {
                    panel.vm.LetteringGap = Math.round(value);
                    panel.vm.UpdateLetteringGap();
                }
            }

            PanelCaption { text: Tr.tr("emb_lettering_panel_label_line_height") }
            NumericControl {
                objectName: "letteringLineHeight"
                width: column.width
                minimumValue: 0.1
                maximumValue: 3.0
                precision: 1
                value: panel.vm.LetteringLineHeight
                hasMixedValues: panel.vm.HasMixedLetteringLineHeight
                onValueCommitted: {
                    panel.vm.LetteringLineHeight = value;
                    panel.vm.UpdateLetteringLineHeight();
                }
            }

            Row {
                spacing: 8
                AlignButton { objectName: "alignLeft"; text: "\uF036"; alignment: 0; active: panel.vm.IsLetteringLeftAligned }
                AlignButton { objectName: "alignCenter"; text: "\uF037"; alignment: 1; active: panel.vm.IsLetteringCenterAligned }
                AlignButton { objectName: "alignRight"; text: "\uF038"; alignment: 2; active: panel.vm.IsLetteringRightAligned }
            }

            PanelButton {
                objectName: "convertToPaths"
                width: column.width
                text: Tr.tr("crafting_project_path_label_convert_to_paths")
                onClicked: panel.vm.ConvertLetteringToPaths.execute()
            }
        }

        PathEditPanel {
            id: pathPanel
            objectName: "letteringPathPanel"
            y: column.y + column.implicitHeight + 8
            width: panel.width
            vm: panel.vm
            measurementUnits: panel.measurementUnits
        }
    }

    // The row of the style list holding the picked style; -1 when none does.
    function styleRow(list, picked) {
        if (!picked)
            return -1;
        for (let i = 0; i < list.length; ++i)
            if (list[i] === picked || list[i].Text === picked.Text)
                return i;
        return -1;
    }
}
