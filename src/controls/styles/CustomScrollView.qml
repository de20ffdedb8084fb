import QtQuick.Controls

// A plain scroll view (the colour picker dialog's).
ScrollView {
}
