import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// An image (source) or icon-font glyph button reporting pressed() and
// released() for held actions such as the numeric inputs' repeat. A pointer
// that leaves it while pressed releases it there, once; the later real
// release is ignored and makes no click. It takes no image button style.
Item {
    id: control

    property url source
    property string glyph: ""
    property string glyphFamily: Theme.FontIcons
    property real glyphSize: 24
    property color glyphColor: Theme.PrimaryTextColor
    property color backgroundColor: "transparent"
    property real cornerRadius: 0
    property real padding: 0
    readonly property bool isPressed: area.held

    signal pressed()
    signal released()
    signal clicked()

    implicitWidth: 44
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        radius: control.cornerRadius
        color: control.isPressed ? Qt.darker(control.backgroundColor, 1.15) : control.backgroundColor
    }

    Image {
        anchors.fill: parent
        anchors.margins: control.padding
        visible: control.glyph === ""
        source: control.source
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(width, height)
        ImageRefresh.enabled: control.glyph === ""
    }

    Text {
        anchors.centerIn: parent
        visible: control.glyph !== ""
        text: control.glyph
        color: control.glyphColor
        font.family: Theme.fontFamily(control.glyphFamily)
        font.pixelSize: control.glyphSize
    }

    MouseArea {
        id: area

        property bool held: false

        function release() {
            if (!held)
                return false;
            held = false;
            control.released();
            return true;
        }

        anchors.fill: parent
        enabled: control.enabled
        onPressed: {
            held = true;
            control.pressed();
        }
        onExited: release()
        onCanceled: release()
        onReleased: {
            if (release() && containsMouse)
                control.clicked();
        }
    }
}
