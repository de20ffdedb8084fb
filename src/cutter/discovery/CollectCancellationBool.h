#pragma once
#include <atomic>

namespace cutter {

// Set by a scan's consumer to stop the probes that have not started yet.
struct CollectCancellationBool {
    std::atomic<bool> b{false};
};

} // namespace cutter
