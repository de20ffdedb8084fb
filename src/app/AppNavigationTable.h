#pragma once
#include "shell/navigation/NavigationTable.h"

namespace app {

// Every page, popup, dialog and region view the application can show.
shell::NavigationTable MakeNavigationTable();

} // namespace app
