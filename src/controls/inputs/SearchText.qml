import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The search box (see SearchText.h): magnifier | entry | clear glyph in a
// rounded frame; while the box is empty the entry also covers the glyph's cell.
SearchTextCore {
    id: core

    implicitWidth: 300
    implicitHeight: 52

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.PanelTextboxBackground
        border.width: 1
        border.color: Theme.PanelTextboxBorder

        Item {
            id: grid

            anchors.fill: parent
            anchors.margins: 4
            anchors.rightMargin: 8

            Text {
                objectName: "SearchGlyph"
                width: 44
                height: 44
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                text: "\ue910"
                color: Theme.PrimaryTextColor
            }
            CustomEntry {
                objectName: "EntryControl"
                x: 44
                width: grid.width - 44 - (core.clearButtonVisible ? 44 : 0)
                height: grid.height
                leftPadding: 0
                placeholderText: Tr.tr("emb_search_text_entry_Search")
                placeholderTextColor: Theme.DividerColor
                font.family: Theme.fontFamily("PoppinsRegular")
                font.pixelSize: 14
                horizontalAlignment: TextInput.AlignLeft
                text: core.value
                onTextChanged: core.TextChanged(text)
            }
            Text {
                objectName: "ClearImageControl"
                x: grid.width - 44
                width: 44
                height: 44
                anchors.verticalCenter: parent.verticalCenter
                visible: core.clearButtonVisible
                enabled: core.clearButtonVisible
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                text: "\ue984"
                color: Theme.PrimaryTextColor

                TapHandler {
                    onTapped: core.ClearButtonTapped()
                }
            }
        }
    }
}
