import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The heading row of the embroidery popups' cards: a large title with the
// close cross at the top right, which goes back without a result.
Item {
    id: heading

    property alias text: title.text

    implicitHeight: title.y + title.implicitHeight

    AppLabel {
        id: title
        objectName: "popupTitle"
        x: 24
        y: 32
        width: parent.width - x - closeButton.width - 16
        styleClass: ["LabelHeading1"]
        wrapMode: Text.WordWrap
    }
    AppImageButton {
        id: closeButton
        objectName: "popupClose"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        z: 1
        glyph: "\uf00d"
        glyphFamily: Theme.FontAwesome
        glyphSize: 24
        glyphColor: Theme.PrimaryTextColor
        onClicked: ControlServices.goBack()
    }
}
