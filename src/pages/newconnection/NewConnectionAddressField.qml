import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// One part of a typed address: up to three characters under "XXX", inside
// the field's one border (the entry draws none of its own). What the user
// types goes to the view model, which may refuse it; the field then shows the
// stored part again.
Rectangle {
    id: field
    property string part
    signal edited(string text)

    height: 40
    radius: 8
    color: "transparent"
    border.color: Theme.PanelButtonBorder

    function takeFocus() { entry.forceActiveFocus(); }

    CustomEntry {
        id: entry
        objectName: field.objectName + "Entry"
        anchors.fill: parent
        text: field.part
        placeholderText: "XXX"
        placeholderTextColor: Theme.SecondaryTextColor
        maximumLength: 3
        horizontalAlignment: TextInput.AlignHCenter
        font.family: Theme.fontFamily("PoppinsLatinRegular")
        font.pixelSize: 12
        borderWidth: 0
        leftPadding: 0
        rightPadding: 0
        // The view model may refuse the text: show what it kept.
        onTextEdited: {
            field.edited(text)
            text = Qt.binding(() => field.part)
        }
    }
}
