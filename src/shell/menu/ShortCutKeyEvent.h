#pragma once
// Asks the shortcut-key service to start the keyboard listener again.
#include "shell/events/PubSubEvent.h"

namespace shell {

class ShortCutKeyEvent : public PubSubEvent<> {};

} // namespace shell
