import QtQuick

// A ToggleButtonItem that pages give Templates.checkButtonTemplate for check rows.
ToggleButtonItem {
}
