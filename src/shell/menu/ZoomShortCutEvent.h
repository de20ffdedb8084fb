#pragma once
#include "shell/events/PubSubEvent.h"
#include "shell/menu/ZoomShortcutEventArgs.h"

namespace shell {

class ZoomShortCutEvent : public PubSubEvent<ZoomShortcutEventArgs> {};

} // namespace shell
