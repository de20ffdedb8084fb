#pragma once
// Published on every connectivity change: true when the cloud is reachable after it.
#include "shell/events/PubSubEvent.h"

namespace cloud {

class IsConnectedEvent : public shell::PubSubEvent<bool> {};

} // namespace cloud
