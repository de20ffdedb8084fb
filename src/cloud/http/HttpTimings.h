#pragma once
// Total time allowed per request, per kind of cloud client; tests shorten them.
#include <chrono>

namespace cloud {

struct HttpTimings {
    std::chrono::milliseconds AccountAndHub{30000};
    std::chrono::milliseconds VaultAndLibrary{10000};
    std::chrono::milliseconds MessageChannel{6000};
};

} // namespace cloud
