#pragma once
// The stored form of the saved-machines list: a JSON array, one object per
// machine with camel-case member names in a fixed order.
#include "cutter/machines/CraftingMachinesItem.h"

#include <QString>

#include <optional>
#include <vector>

namespace cutter {

namespace CraftingMachinesJson {

QString Write(const std::vector<CraftingMachinesItemPtr>& machines);
// nullopt when the text is not such an array.
std::optional<std::vector<CraftingMachinesItemPtr>> Read(const QString& text);

} // namespace CraftingMachinesJson

} // namespace cutter
