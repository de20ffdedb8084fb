import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// Name a design to save to the cloud: one entry and Save, enabled while the
// entry holds any text; Save goes back with the name as typed.
PopupPage {
    id: page
    required property SaveDesignPopupPageViewModel vm

    content: card

    // Shown, the name box takes the keys: the name is typed at once.
    onVisibleChanged: if (visible) entry.forceActiveFocus()
    Component.onCompleted: if (visible) entry.forceActiveFocus()

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, card.height + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        AppFrame {
            id: card
            objectName: "saveDesignCard"
            x: 24
            y: Math.max(24, (parent.height - height) / 2)
            width: page.width - 48
            padding: 0
            cornerRadius: 24

            Column {
                width: parent.width

                EmbroideryPopupHeading {
                    width: parent.width
                    text: Tr.tr("save_design_title")
                }
                Column {
                    id: form
                    width: parent.width
                    padding: 24
                    spacing: 8

                    AppLabel {
                        objectName: "saveAsLabel"
                        width: form.width - 48
                        horizontalAlignment: Text.AlignLeft
                        text: Tr.tr("save_design_save_as_label")
                    }
                    AppEntry {
                        id: entry
                        objectName: "SaveFileAs"
                        width: form.width - 48
                        placeholderText: Tr.tr("save_design_file_name")
                        text: page.vm?.Name ?? ""
                        onTextEdited: if (page.vm) page.vm.Name = text
                        rightPadding: clearButton.visible ? clearButton.width + 8 : 8

                        // The clear button shows while the entry is edited and holds text.
                        Text {
                            id: clearButton
                            objectName: "clearEntry"
                            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            visible: entry.activeFocus && entry.text.length > 0
                            text: "\uf00d"
                            font.family: Theme.fontFamily(Theme.FontAwesome)
                            font.pixelSize: 16
                            color: Theme.SecondaryTextColor
                            TapHandler {
                                onTapped: {
                                    entry.clear();
                                    if (page.vm)
                                        page.vm.Name = "";
                                }
                            }
                        }
                    }
                    Item {
                        width: form.width - 48
                        height: 48
                        AppButton {
                            objectName: "saveButton"
                            anchors { right: parent.right; bottom: parent.bottom }
                            width: 150
                            height: 40
                            text: Tr.tr("save")
                            enabled: Converters.isNotNullOrEmpty(page.vm?.Name)
                            // Drawn inactive while there is no name, as the other popups' buttons are.
                            backgroundColor: enabled ? resolvedStyle.backgroundColor : Theme.PanelButtonPressedInactiveBackground
                            textColor: enabled ? resolvedStyle.textColor : Theme.PanelButtonInactiveText
                            onClicked: page.vm?.SelectName()
                        }
                    }
                }
            }
        }
    }
}
