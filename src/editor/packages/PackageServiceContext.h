#pragma once
// What a package service needs from the application: preferences, where the
// download host is, the local data folder, the tester switch and its time
// limits (tests shorten them).
#include "cloud/http/CloudHttpHandler.h"
#include "shell/files/ZipReader.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace core {
class IPreferences;
}

namespace editor {

struct PackageTimings {
    // The whole update check, body included.
    std::chrono::milliseconds updateCheck{2500};
    // The package itself: the HTTP layer's default for a download.
    std::chrono::milliseconds package{100000};
};

// Packages come from outside: caps on what one may unpack to.
inline shell::ZipLimits PackageZipLimits() {
    shell::ZipLimits limits;
    limits.maxEntryBytes = std::int64_t(128) << 20;
    limits.maxTotalBytes = std::int64_t(1) << 30;
    limits.maxEntries = 10000;
    return limits;
}

struct PackageServiceContext {
    std::shared_ptr<core::IPreferences> preferences;
    // The download service's host (scheme included), read at each run.
    std::function<QString()> downloadBaseUrl;
    QString localDataFolder;
    // The download QA switch: the update checks' test paths.
    bool downloadQA = false;
    PackageTimings timings;
    shell::ZipLimits limits = PackageZipLimits();
    cloud::HttpHandlerOptions http;
};

} // namespace editor
