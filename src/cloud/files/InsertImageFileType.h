#pragma once
// File opening passes the insert-image wizard's file kind.
#include "shell/ui/UiEnumerations.h"

namespace cloud {
using shell::ui::InsertImageFileType;
} // namespace cloud
