#pragma once
// Which menu action a shortcut key code asks for.
#include "shell/menu/AppMenuItem.h"

#include <cstdint>

namespace shell::MenuItemHelper {

// None for a code that means no action.
AppMenuItem GetUserSelectedAction(std::int32_t keyCode);

} // namespace shell::MenuItemHelper
