#include "shell/menu/MenuItemHelper.h"

#include "shell/menu/ShortcutKeyCodes.h"

namespace shell::MenuItemHelper {

AppMenuItem GetUserSelectedAction(std::int32_t keyCode) {
    namespace Codes = ShortcutKeyCodes;
    switch (keyCode) {
    case Codes::CtrlA: return AppMenuItem::SelectAll;
    case Codes::CtrlC: return AppMenuItem::Copy;
    case Codes::CtrlD: return AppMenuItem::Duplicate;
    case Codes::CtrlG: return AppMenuItem::DisplayGrid;
    case Codes::CtrlR: return AppMenuItem::DisplayRuler;
    case Codes::CtrlS: return AppMenuItem::Save;
    case Codes::CtrlV: return AppMenuItem::Paste;
    case Codes::CtrlW: return AppMenuItem::Home;
    case Codes::CtrlX: return AppMenuItem::Cut;
    case Codes::CtrlZ: return AppMenuItem::Undo;
    case Codes::CtrlMinus: return AppMenuItem::ZoomOut;
    case Codes::Number0: return AppMenuItem::ZoomToSelection;
    case Codes::Number9: return AppMenuItem::ZoomToCanvas;
    case Codes::Del: return AppMenuItem::Delete;
    case Codes::CtrlEquals: return AppMenuItem::ZoomIn;
    case Codes::CtrlShiftA: return AppMenuItem::SelectNone;
    case Codes::CtrlShiftS: return AppMenuItem::SaveAs;
    case Codes::CtrlShiftZ: return AppMenuItem::Redo;
    default: return AppMenuItem::None;
    }
}

} // namespace shell::MenuItemHelper
