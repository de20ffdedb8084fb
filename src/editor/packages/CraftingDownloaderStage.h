#pragma once
// What one package run reports, in order: one, two or three stages.
#include <QCoro/QCoroAsyncGenerator>

#include <cstdint>

namespace editor {

enum class CraftingDownloaderStage : std::int32_t {
    errorCannotConnectToUrl = 0,     // the update check or the package request failed
    downloadNotNeeded = 1,           // the installed package is current
    downloadNeeded = 2,              // a newer package exists; the run waits for the next pull
    downloadAndInstallSucceeded = 3, // unpacked and its version stored
    downloadAndInstallFailed = 4,    // could not be installed
};

// Cold and pull-driven: nothing is asked before the first pull, and releasing
// the sequence after downloadNeeded downloads nothing.
using CraftingDownloaderStages = QCoro::AsyncGenerator<CraftingDownloaderStage>;

} // namespace editor
