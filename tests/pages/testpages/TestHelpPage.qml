import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A stand-in layout for the help page: the address instead of a web view.
Rectangle {
    id: page
    required property HelpButtonDialogViewModel vm
    color: Theme.PanelButtonBackground
    Text {
        objectName: "source"
        anchors.centerIn: parent
        width: parent.width - 40
        wrapMode: Text.WrapAnywhere
        text: page.vm.WebViewSource
        color: Theme.PrimaryTextColor
        font.pixelSize: 16
    }
    Button { objectName: "close"; text: "Close"; onClicked: page.vm.CloseHelpButtonDialog() }
}
