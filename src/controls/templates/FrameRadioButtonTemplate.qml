import QtQuick

// "FrameRadioButtonTemplate": the tile alone; the radio button's own content
// view shows on it.
TabFrameTemplate {
}
