import QtQuick
import Stitchwork.Shell

// Texts by key and the theme, as pages use them.
Rectangle {
    color: Theme.PageBackgroundColor
    Column {
        anchors.centerIn: parent
        Text { objectName: "yes"; text: Tr.tr("common_btn_yes"); color: Theme.PrimaryTextColor; font.pixelSize: 32 }
        Text { objectName: "missing"; text: Tr.tr("no_such_key_anywhere"); color: Theme.PrimaryTextColor }
        Text { objectName: "formatted"; text: Tr.format("common_btn_yes", "yes hint", [1]); color: Theme.PrimaryTextColor }
    }
}
