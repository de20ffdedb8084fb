import QtQuick
import Stitchwork.Controls

// The line between a panel's sections, with room above and below it.
Item {
    property real above: 32
    property real below: 32

    implicitHeight: above + line.height + below

    AppBox {
        id: line
        y: parent.above
        width: parent.width
        styleClass: ["PanelDivider"]
    }
}
