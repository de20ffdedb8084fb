#pragma once
#include "shell/events/PubSubEvent.h"
#include "shell/menu/ShortcutEventArgs.h"

namespace shell {

class ShortCutEvent : public PubSubEvent<ShortcutEventArgs> {};

} // namespace shell
