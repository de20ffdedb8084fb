import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The confirming button of the prepare-project popups; while it cannot be
// pressed it shows the inactive colours of the theme.
AppButton {
    id: button

    width: 132
    height: 44
    styleClass: ["OKButton"]

    states: State {
        when: !button.enabled
        PropertyChanges {
            target: button
            backgroundColor: Theme.PanelButtonPressedInactiveBackground
            textColor: Theme.PanelButtonInactiveText
        }
    }
}
