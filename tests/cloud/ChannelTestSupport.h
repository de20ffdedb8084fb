#pragma once
// The message channel's pacing shortened for tests: a tenth or less of the real one.
#include "cloud/messages/LarkspurMessageThread.h"

namespace {

inline cloud::ChannelTimings ShortChannelClock() {
    using namespace std::chrono_literals;
    cloud::ChannelTimings t;
    t.commandWait = 50ms;
    t.idleSleep = 50ms;
    t.registerFrequency = 1500ms;
    t.pollSpacing = 400ms;
    t.pollPause = 10ms;
    t.httpTimeout = 3000ms;
    t.pollTimeoutSeconds = 1;
    return t;
}

} // namespace
