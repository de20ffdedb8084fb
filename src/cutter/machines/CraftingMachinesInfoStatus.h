#pragma once
#include <cstdint>

namespace cutter {

enum class CraftingMachinesInfoStatus : std::int32_t {
    ok = 0,
    errorCannotConnect = 1,
};

} // namespace cutter
