import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The caret of the text controls: it blinks while the user works in the box
// and, like the desktop's own carets, stays lit once nothing moved it for
// blinkSeconds. Every blink is a frame of the whole window, which draws the
// whole page again, so an idle box must cost nothing; Qt's own caret, which
// blinks for as long as the box has the keys, is off (shell::SetUpEngine).
// A desktop that does not blink carets gets a steady one. Given what lies
// under it (offColor, opaque), on a hardware scene graph the blinks are drawn
// by a small window of their own over the caret (CaretWindow), so a blink
// repaints the caret alone, not the page.
Rectangle {
    id: caret
    objectName: "caret"

    // The text control the caret belongs to (the delegate's parent).
    readonly property Item box: parent
    property int blinkSeconds: 5
    property bool lit: true
    property color offColor: "transparent"

    width: 1
    border.width: 0
    color: box ? box.color : "black"
    visible: box !== null && box.activeFocus && !box.readOnly && box.selectionStart === box.selectionEnd
    // Steady under its blinking window.
    opacity: lit || blinker.covering ? 1 : 0

    function wake() {
        lit = true;
        if (visible && Theme.CaretFlashTime > 0) {
            blink.restart();
            settle.restart();
        }
    }
    onVisibleChanged: {
        lit = true;
        if (visible)
            wake();
        else {
            blink.stop();
            settle.stop();
        }
    }
    Connections {
        target: caret.box
        function onCursorPositionChanged() { caret.wake() }
        function onTextChanged() { caret.wake() }
    }
    CaretWindow {
        id: blinker
        objectName: "caretWindow"
        anchors.fill: parent
        blinking: blink.running
        lit: caret.lit
        color: caret.color
        offColor: caret.offColor
    }
    Timer {
        id: blink
        interval: Math.max(100, Theme.CaretFlashTime / 2)
        repeat: true
        onTriggered: caret.lit = !caret.lit
    }
    Timer {
        id: settle
        interval: caret.blinkSeconds * 1000
        onTriggered: {
            blink.stop();
            caret.lit = true;
        }
    }
}
