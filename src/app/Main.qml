import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// The main window; navigation fills its content item with the pages.
ApplicationWindow {
    width: 1280
    height: 800
    minimumWidth: 1024
    minimumHeight: 768
    visible: true
    title: "Stitchwork"
    color: Theme.PageBackgroundColor
}
