#pragma once
// Published on the UI thread when a run with projects to upload starts (true)
// and when it ends, errors included (false).
#include "shell/events/PubSubEvent.h"

namespace cloud {

class IsSynchronizationInProgressEvent : public shell::PubSubEvent<bool> {};

} // namespace cloud
