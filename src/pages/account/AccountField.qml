import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// One field of the registration form: the entry, a hint shown while there is
// no error (when a hint is given), and the error text under the entry. While
// the error shows, the entry's border takes the error colour.
Column {
    id: field

    property string name
    property string value
    property string errorText
    property string hintText
    property alias placeholderText: entry.placeholderText
    property alias echoMode: entry.echoMode
    property alias inputMethodHints: entry.inputMethodHints
    readonly property bool inError: Converters.isNotNullOrEmpty(errorText)
    // Taken once, as a static resource: a theme switch leaves it.
    readonly property color errorColor: Theme.color("ErrorColor")

    signal edited(string text)

    spacing: 0

    AppEntry {
        id: entry
        objectName: field.name + "Entry"
        width: field.width
        text: field.value
        ElementBorder.borderColor: field.inError ? field.errorColor : entry.resolvedStyle.elementBorderColor
        onTextEdited: field.edited(text)

        background: Rectangle {
            objectName: field.name + "Border"
            color: entry.backgroundColor
            radius: 2
            border.width: field.inError ? 2 : 1
            border.color: field.inError ? entry.ElementBorder.borderColor
                                        : entry.activeFocus ? Theme.AccentColor : Theme.DividerColor
        }
    }
    AppLabel {
        objectName: field.name + "Hint"
        width: field.width
        visible: field.hintText !== "" && !field.inError
        styleClass: ["LabelCaptionLight"]
        wrapMode: Text.WordWrap
        text: field.hintText
    }
    AppLabel {
        objectName: field.name + "Error"
        width: field.width
        visible: field.inError
        styleClass: ["LabelValidationError"]
        wrapMode: Text.WordWrap
        text: field.errorText
    }
}
