import QtQuick
import Stitchwork.Controls

// The compact stepper (see Stepper.h): minus | entry | plus with thin dividers
// that take borderColor once it is set. Its glyphs take the theme's text
// colour, so they stay readable in the dark theme.
StepperCore {
    id: core

    implicitWidth: 178
    implicitHeight: 44

    CustomImageButton {
        objectName: "MinusButton"
        width: 44
        height: parent.height
        glyph: "\ue903"
        glyphSize: 44
        onClicked: core.OnMinusClicked()
    }
    Rectangle {
        objectName: "LeftBorder"
        x: 44
        width: 1
        height: parent.height
        color: core.borderColor.valid ? core.borderColor : "transparent"
    }
    CustomEntry {
        objectName: "Text"
        x: 45
        width: parent.width - 90
        height: parent.height
        ElementBorder.borderColor: "transparent"
        ElementBorder.cornerRadius: 0
        ElementPadding.padding: [4, 2, 4, 0]
        horizontalAlignment: TextInput.AlignHCenter
        text: core.text
        onTextEdited: core.text = text
        onAccepted: core.OnTextCompleted()
        onActiveFocusChanged: if (!activeFocus) core.OnTextCompleted()
    }
    Rectangle {
        objectName: "RightBorder"
        x: parent.width - 45
        width: 1
        height: parent.height
        color: core.borderColor.valid ? core.borderColor : "transparent"
    }
    CustomImageButton {
        objectName: "PlusButton"
        x: parent.width - 44
        width: 44
        height: parent.height
        glyph: "\ue902"
        glyphSize: 44
        onClicked: core.OnPlusClicked()
    }
}
