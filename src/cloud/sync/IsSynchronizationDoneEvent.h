#pragma once
// Published on the UI thread when a run completes without error, also with
// nothing to upload: true only when projects were found and all were uploaded.
#include "shell/events/PubSubEvent.h"

namespace cloud {

class IsSynchronizationDoneEvent : public shell::PubSubEvent<bool> {};

} // namespace cloud
