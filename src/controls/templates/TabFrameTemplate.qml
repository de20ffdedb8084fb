import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The tile the tab templates share: corners of 12, "EmbroideryMenuButtonColor",
// "EmbroideryMenuButtonIconColor" while the radio button is checked (the
// states "Checked" and "Unchecked"). What it holds is the template's.
Rectangle {
    id: root

    readonly property TemplatedRadioButton control: (parent as TemplateHost)?.templatedParent ?? null
    readonly property bool checked: control ? control.checked : false

    radius: 12
    color: Theme.EmbroideryMenuButtonColor

    states: [
        State {
            name: "Checked"
            when: root.checked
            PropertyChanges { target: root; color: Theme.EmbroideryMenuButtonIconColor }
        },
        State {
            name: "Unchecked"
            when: !root.checked
            PropertyChanges { target: root; color: Theme.EmbroideryMenuButtonColor }
        }
    ]
}
