#pragma once
// Published when the blade error is over: an open blade-error dialog closes.
#include "shell/events/PubSubEvent.h"

namespace shell {

class BladeErrorEvent : public PubSubEvent<> {};

} // namespace shell
