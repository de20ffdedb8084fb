#pragma once
#include <cstdint>

namespace cutter {

enum class ZeroconfStatus : std::int32_t { ok = 0, failed = 1 };

} // namespace cutter
