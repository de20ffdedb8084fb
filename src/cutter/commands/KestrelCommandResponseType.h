#pragma once
#include <cstdint>

namespace cutter {

enum class KestrelCommandResponseType : std::int32_t {
    machineStatus_standby = 0,
    machineStatus_busy = 1,
    machineStatus_paused = 2,
    machineStatus_blade_error = 3,
    fedIn = 4,
    fedOut = 5,
    pghead_12inch_PGDIYA = 6,
    pghead_24inch_PGSFSLQB = 7,
    pghead_c16inch_PGKESTL = 8,
};

} // namespace cutter
