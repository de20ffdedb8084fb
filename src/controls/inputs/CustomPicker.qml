import QtQuick.Controls

// A plain drop-down.
ComboBox {
}
