#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace cutter {

// Keys of the machine information that CollectMachineInfo gathers.
enum class CraftingMachinesInfoType : std::int32_t {
    best_ip_address = 0,
    is_wifi = 1,
    is_usb = 2,
    macAddress = 3,
    softwareVersion = 4,
    hardwareVersion = 5,
    machinePID = 6,
    wifiFirmwareVersion = 7,
    firmwareUpgradeID = 8,
    machineName = 9,
};

// The information in the order it was gathered.
using CraftingMachinesInfo = std::vector<std::pair<CraftingMachinesInfoType, QString>>;

inline std::optional<QString> FindInfo(const CraftingMachinesInfo& info, CraftingMachinesInfoType type) {
    for (const auto& [key, value] : info)
        if (key == type)
            return value;
    return std::nullopt;
}

} // namespace cutter
