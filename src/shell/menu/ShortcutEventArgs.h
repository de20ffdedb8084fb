#pragma once
#include "shell/menu/AppMenuItem.h"

namespace shell {

struct ShortcutEventArgs {
    std::int32_t KeyCode = 0;
    AppMenuItem MenuItem = AppMenuItem::None;
};

} // namespace shell
