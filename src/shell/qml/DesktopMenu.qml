import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// A drop-down menu of the desktop menu bar, a sub-menu, or the context menu.
// shell::MenuFlyouts fills it from C++ and opens it.
Menu {
    id: menu
    font.pixelSize: 12
    palette.window: Theme.PanelButtonBackground
    palette.windowText: Theme.PrimaryTextColor
    palette.dark: Theme.DividerColor
    palette.mid: Theme.DividerColor
    palette.light: Theme.ButtonHighlightColor
    palette.midlight: Theme.ButtonHighlightColor
    delegate: DesktopMenuItem {}

    // Called from C++ with variant arguments.
    function appendItem(item) { addItem(item) }
    function appendMenu(subMenu) { addMenu(subMenu) }
    // Below the anchor, left edges aligned.
    function openBelow(anchor) { popup(anchor, 0, anchor.height) }
    function openAt(x, y) { popup(x, y) }
}
