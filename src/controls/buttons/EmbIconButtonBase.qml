import QtQuick
import Stitchwork.Shell

// The base of the icon-font buttons: one glyph of the icon font, a command run
// with its parameter, the available and active states. The concrete buttons
// supply the tree and take the active look below while isActive; it is bound
// to the theme, so it follows every switch and goes when the button leaves the
// active state.
//
// A tap anywhere raises clicked(), also while unavailable, then runs the command
// only while available and when its can-execute accepts commandParam. No
// double-tap guard: commands that must ignore a quick second tap guard themselves.
// QML names start in lower case: invokeClicked stands for InvokeClicked,
// isAvailable for IsAvailable, clicked for Clicked.
Item {
    id: button

    // The replacement character, which the icon font lacks: its missing-glyph shape shows.
    property string fontIconsGlyph: String.fromCharCode(0xFFFD)
    property real fontIconsGlyphSize: 44
    property bool isActive: false
    property bool isAvailable: true
    property Command command: null
    property var commandParam

    readonly property color activeBorderColor: Theme.PanelButtonBorder
    readonly property color activeBackgroundColor: Theme.PanelButtonPressedBackground
    readonly property color activeTextColor: Theme.PanelButtonPressedText

    signal clicked()

    implicitHeight: 44

    // Raises clicked() alone: the command is not run.
    function invokeClicked() {
        button.clicked();
    }

    function tap() {
        button.invokeClicked();
        if (button.command && button.isAvailable && button.command.canExecute(button.commandParam))
            button.command.execute(button.commandParam);
    }

    MouseArea {
        objectName: "tapArea"
        anchors.fill: parent
        onClicked: button.tap()
    }
}
