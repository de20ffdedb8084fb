import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// A one-line entry of the Wi-Fi set-up wizard; `edited` gives what the user typed.
CustomEntry {
    height: 44
    cornerRadius: 8
    borderWidth: 1
    borderColor: enabled ? Theme.PanelButtonBorder : Theme.PanelButtonInactiveBorder
    backgroundColor: enabled ? Theme.PanelTextboxBackground : Theme.PanelButtonInactiveBackground
    color: enabled ? Theme.PrimaryTextColor : Theme.PanelButtonInactiveText
    font.family: Theme.fontFamily("PoppinsLatinRegular")
    font.pixelSize: 14
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
}
