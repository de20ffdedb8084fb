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
    // Silence after which the cutter counts as no longer answering.
    std::chrono::milliseconds Responding{2000};
    // Sending whose progress stops moving this long fails (a dropped link).
    std::chrono::milliseconds SendingStall{30000};
};

} // namespace editor
