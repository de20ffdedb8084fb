#pragma once
#include <cstdint>

namespace cutter {

enum class CraftingMachineSize : std::int32_t {
    unknown = 0,
    _12inch = 1,
    _24inch = 2,
    _c16inch = 3,
};

} // namespace cutter
