#pragma once
#include <cstdint>

namespace cutter {

enum class CraftingMachineConnectionType : std::int32_t {
    usb = 0,
    wifi = 1,
};

} // namespace cutter
