#pragma once
#include "shell/menu/AppMenuItem.h"

namespace shell {

struct ZoomShortcutEventArgs {
    AppMenuItem MenuItem = AppMenuItem::None;
};

} // namespace shell
