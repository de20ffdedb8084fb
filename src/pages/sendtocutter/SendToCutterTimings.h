#pragma once
// Every wait of the send dialog in one place; tests shorten them.
#include <chrono>

namespace editor {

struct SendToCutterTimings {
    std::chrono::milliseconds Pull{1000};
    std::chrono::milliseconds StartUpPull{10};
    int StartUpPulls = 5;
    std::chrono::milliseconds AfterFinishedPass{2000};
    std::chrono::milliseconds ButtonDisable{1000};
    std::chrono::milliseconds CloseWaitStep{250};
    int CloseWaitSteps = 8;
    // The cutter counts as responding while its last answer is this recent.
    std::chrono::milliseconds Responding{2000};
    // Sending whose progress stops moving this long fails (a dropped link).
    std::chrono::milliseconds SendingStall{10000};
    // While sending or cutting: no answer for this long and the cutter is
    // taken as gone (as long as the older block sender waits on a stalled link).
    std::chrono::milliseconds NoAnswer{10000};
};

} // namespace editor
