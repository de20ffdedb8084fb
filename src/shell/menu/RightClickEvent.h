#pragma once
// Context-menu items, its opening and closing, the arrow keys and the request
// to observe right clicks again, as one menu member each.
#include "shell/events/PubSubEvent.h"
#include "shell/menu/AppMenuItem.h"

namespace shell {

class RightClickEvent : public PubSubEvent<AppMenuItem> {};

} // namespace shell
