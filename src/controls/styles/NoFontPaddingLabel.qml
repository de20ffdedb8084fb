import QtQuick

// A plain label: no text style.
Text {
}
