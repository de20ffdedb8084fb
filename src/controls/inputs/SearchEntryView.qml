import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The closable search field (see SearchEntryView.h): magnifier | entry |
// close glyph in a rounded frame, the cells 6 apart. Its placeholder is the
// fixed "Search".
SearchEntryViewCore {
    id: core

    readonly property real spacing: 6

    implicitWidth: 300
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.PanelTextboxBackground
        border.width: 1
        border.color: Theme.PanelTextboxBorder

        Item {
            objectName: "SearchButton"
            width: 44
            height: parent.height

            Text {
                anchors.centerIn: parent
                width: 36
                height: 36
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 36
                text: "\ue910"
                color: Theme.PrimaryTextColor
            }
            // A tap here does nothing, but does not reach what lies below.
            TapHandler {}
        }
        CustomEntry {
            objectName: "EntryControl"
            x: 44 + core.spacing
            width: parent.width - 2 * (44 + core.spacing)
            height: parent.height
            leftPadding: 0
            rightPadding: 0
            placeholderText: "Search"
            placeholderTextColor: Theme.DividerColor
            font.family: Theme.fontFamily("PoppinsRegular")
            font.pixelSize: 14
            horizontalAlignment: TextInput.AlignLeft
            text: core.value
            onTextChanged: core.TextChanged(text)
        }
        Item {
            objectName: "CloseButton"
            x: parent.width - 44
            width: 44
            height: parent.height

            Text {
                anchors.centerIn: parent
                width: 44
                height: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily(Theme.FontIcons)
                font.pixelSize: 44
                text: "\uea25"
                color: Theme.PrimaryTextColor
            }
            TapHandler {
                onTapped: core.CloseButtonTapped()
            }
        }
    }
}
