import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// A multi-line editor whose height follows its text. It takes the keyboard
// focus once, when it is first laid out with a positive size; later resizes
// leave the focus where the user put it. Pages ask again through takeFocus()
// or focusAndSelectAll(). It takes no editor style; text and placeholder
// follow the theme.
TextArea {
    id: control

    property color backgroundColor: "transparent"
    // What shows under the caret (the box's background as drawn), for its blinks.
    property color caretOffColor: "transparent"
    property bool focusTaken: false

    function takeFocus() {
        control.forceActiveFocus();
    }

    // Typing then replaces the whole text.
    function focusAndSelectAll() {
        control.forceActiveFocus();
        control.selectAll();
    }

    function takeFocusWhenLaidOut() {
        if (focusTaken || width <= 0 || height <= 0 || !visible)
            return;
        focusTaken = true;
        takeFocus();
    }

    wrapMode: TextEdit.Wrap
    color: Theme.PrimaryTextColor
    placeholderTextColor: Theme.PlaceholderColor
    selectionColor: Theme.AccentColorLight
    selectedTextColor: Theme.PrimaryTextColor
    cursorDelegate: SettlingCaret { offColor: control.caretOffColor }

    onWidthChanged: takeFocusWhenLaidOut()
    onHeightChanged: takeFocusWhenLaidOut()
    onVisibleChanged: takeFocusWhenLaidOut()
    Component.onCompleted: takeFocusWhenLaidOut()

    background: Rectangle { color: control.backgroundColor }
}
