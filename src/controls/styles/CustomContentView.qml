import QtQuick

// A plain content view (the editor page's).
Item {
}
