#pragma once
#include "cutter/commands/KestrelCommandResponseType.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace cutter {

// A parsed reply of the cutter.
struct KestrelCommandResponse {
    std::optional<std::vector<std::int32_t>> IntArgs;
    std::optional<QStringList> StringArgs;
    std::optional<KestrelCommandResponseType> specialResponse;
};

} // namespace cutter
