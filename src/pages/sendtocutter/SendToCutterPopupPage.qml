import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The send-to-cutter dialog: the step title with the help switch, the
// machine, mat and material summary, and one step at a time above Back,
// Cancel and Continue, all under the help overlay. Everything shown and done
// is the view model's; the page only arranges the summary beside the steps in
// a wide window and above them in a tall one.
PopupPage {
    id: page
    required property QtObject vm

    // Height greater than width: summary, divider and steps one under the other.
    readonly property bool stacked: height > width

    color: Theme.EmbroideryPanelColor
    focus: true
    // This desktop has no platform back request: Escape runs the dialog's own
    // back step and never closes the page by itself.
    Keys.onEscapePressed: (event) => {
        page.run(page.vm.BackCommand)
        event.accepted = true
    }
    Component.onCompleted: forceActiveFocus()

    function run(command) {
        if (command && command.canExecute(null))
            command.execute(null)
    }

    component SummaryLine: AppLabel {
        font.family: Theme.fontFamily("PoppinsLatinRegular")
        font.pixelSize: 14
    }
    component SwatchIcon: Text {
        property string glyph
        text: glyph
        // A blank glyph takes no room, so a short row stays centred.
        visible: glyph.trim().length > 0
        font.family: Theme.fontFamily(Theme.FontIcons)
        font.pixelSize: 32
        color: page.vm.MaterialIconColor
    }
    component DialogButton: AppButton {
        width: 132
        height: 44
    }

    Item {
        id: grid
        objectName: "grid"
        anchors.fill: parent
        anchors.margins: 8

        // Header: the title centred between two 44-wide columns, the help switch on the right.
        Item {
            id: header
            objectName: "header"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56

            AppLabel {
                id: title
                objectName: "pageTitle"
                x: 44
                y: 24
                width: parent.width - 88
                height: 32
                styleClass: ["LabelPanelHeadingT"]
                text: page.vm.PageTitle
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
                elide: Text.ElideRight
                HelpView.topic: page.vm.TitleHelpId
            }
            Rectangle {
                objectName: "helpSwitch"
                anchors { right: parent.right; top: parent.top }
                width: 44
                height: 44
                radius: 12
                color: page.vm.HelpButtonBackgroundColor
                Text {
                    objectName: "helpSwitchGlyph"
                    anchors.fill: parent
                    text: "\ue94b"
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 44
                    color: page.vm.HelpButtonIconColor
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignTop
                    HelpView.topic: "not_a_helpid_toggle_help_mode"
                    TapHandler { onTapped: page.vm.ToggleHelpMode() }
                }
            }
        }

        // Body: columns 216, 2, * (or rows 96, 2, * when stacked), 32 apart.
        Item {
            id: body
            objectName: "body"
            anchors {
                left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
                topMargin: 32; leftMargin: 24; rightMargin: 24; bottomMargin: 24
            }

            Grid {
                id: materialSettings
                objectName: "MaterialSettings"
                x: 0
                y: 0
                width: page.stacked ? body.width : 216
                height: page.stacked ? 96 : body.height
                columns: page.stacked ? 2 : 1
                spacing: 24

                Rectangle {
                    objectName: "materialSwatch"
                    width: 216
                    height: 96
                    radius: 6
                    color: page.vm.MaterialColor
                    border.color: Theme.EmbroideryHighlightColor
                    HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_mat_material_color"

                    Column {
                        anchors.centerIn: parent
                        spacing: 8
                        Row {
                            objectName: "swatchTopRow"
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 8
                            SwatchIcon { objectName: "iconTop1"; glyph: page.vm.IconTop1 }
                            SwatchIcon { objectName: "iconTop2"; glyph: page.vm.IconTop2 }
                            SwatchIcon { objectName: "iconTop3"; glyph: page.vm.IconTop3 }
                            SwatchIcon { objectName: "iconTop4"; glyph: page.vm.IconTop4 }
                        }
                        Row {
                            objectName: "swatchBottomRow"
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 8
                            SwatchIcon { objectName: "iconBottom1"; glyph: page.vm.IconBottom1 }
                            SwatchIcon { objectName: "iconBottom2"; glyph: page.vm.IconBottom2 }
                            SwatchIcon { objectName: "iconBottom3"; glyph: page.vm.IconBottom3 }
                            SwatchIcon { objectName: "iconBottom4"; glyph: page.vm.IconBottom4 }
                        }
                    }
                }

                Column {
                    objectName: "summary"
                    spacing: 0
                    HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_mat_material_label_summary"
                    SummaryLine { objectName: "summaryMachine"; text: page.vm.MachineName }
                    SummaryLine { objectName: "summaryMat"; text: page.vm.MatName }
                    SummaryLine { objectName: "summaryMaterial"; text: page.vm.MaterialName }
                    SummaryLine { objectName: "summarySize"; text: page.vm.MaterialSize }
                    SummaryLine {
                        objectName: "summaryReversed"
                        visible: page.vm.Pictures.IsFlipForReverseCutting
                        text: Tr.tr("crafting_common_text_reverse_cutting")
                    }
                    SummaryLine {
                        objectName: "summaryPrintAndCut"
                        visible: page.vm.Pictures.IsPrintAndCut
                        text: Tr.tr("crafting_common_text_print_and_cut")
                    }
                }
            }

            AppBox {
                objectName: "Divider"
                styleClass: ["PanelDivider"]
                x: page.stacked ? 0 : 216 + 32
                y: page.stacked ? 96 + 32 : 0
                width: page.stacked ? body.width : 2
                height: page.stacked ? 2 : body.height
            }

            Item {
                id: cuttingStage
                objectName: "CuttingStage"
                x: page.stacked ? 0 : 216 + 2 + 2 * 32
                y: page.stacked ? 96 + 2 + 2 * 32 : 0
                width: body.width - x
                height: body.height - y

                // The four steps on top of each other; VisiblePage shows one (None: none).
                Item {
                    id: stage
                    objectName: "stage"
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top }

                    SendToCutterLoadMat {
                        objectName: "SendToCutterLoadMat"
                        anchors.fill: parent
                        vm: page.vm
                        visible: page.vm.VisiblePage === 1
                    }
                    SendToCutterInsertTools {
                        objectName: "SendToCutterInsertTools"
                        anchors.fill: parent
                        vm: page.vm
                        visible: page.vm.VisiblePage === 2
                    }
                    SendToCutterMachine {
                        objectName: "SendToCutterMachine"
                        anchors.fill: parent
                        vm: page.vm
                        visible: page.vm.VisiblePage === 3
                    }
                    SendToCutterProcessingCut {
                        objectName: "SendToCutterProcessingCut"
                        anchors.fill: parent
                        vm: page.vm
                        visible: page.vm.VisiblePage === 4
                    }
                }

                Row {
                    id: buttons
                    objectName: "buttonRow"
                    anchors { right: parent.right; bottom: parent.bottom }
                    height: 44
                    spacing: 6

                    DialogButton {
                        objectName: "backButton"
                        styleClass: ["CancelButton"]
                        text: Tr.tr("common_label_back")
                        visible: page.vm.IsBackButtonVisible
                        enabled: page.vm.IsBackButtonEnabled
                        onClicked: page.run(page.vm.BackCommand)
                        HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_button_back"
                        HelpView.hint: "Back"
                    }
                    DialogButton {
                        id: cancel
                        objectName: "cancelButton"
                        styleClass: ["CancelButton"]
                        text: Tr.tr("emb_btn_cancel")
                        visible: page.vm.IsCancelButtonVisible
                        enabled: page.vm.IsCancelButtonEnabled
                        onClicked: page.run(page.vm.CloseSendToCutterCommand)
                        HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_button_cancel"
                        HelpView.hint: "Cancel"
                        // Only Cancel shows that it cannot be pressed.
                        states: State {
                            when: !page.vm.IsCancelButtonEnabled
                            PropertyChanges {
                                target: cancel
                                backgroundColor: Theme.PanelButtonInactiveBackground
                                borderColor: Theme.PanelButtonInactiveBorder
                                textColor: Theme.PanelButtonInactiveText
                            }
                        }
                    }
                    DialogButton {
                        objectName: "continueButton"
                        styleClass: ["OKButton"]
                        text: Tr.tr("common_btn_continue")
                        visible: page.vm.IsContinueButtonVisible
                        enabled: page.vm.IsContinueButtonEnabled
                        onClicked: page.run(page.vm.StartCommand)
                        HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_button_continue"
                        HelpView.hint: "Continue"
                    }
                }
            }
        }
    }

    HelpView {
        objectName: "helpOverlay"
        anchors.fill: parent
        searchElement: grid
        isInHelpMode: page.vm.IsInHelpMode
        helpCommand: page.vm.HelpCommandObject
    }
}
