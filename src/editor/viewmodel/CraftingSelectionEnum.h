#pragma once
#include "shell/ui/UiEnumerations.h"

namespace editor {
using shell::ui::CraftingSelectionEnum;
} // namespace editor
