#include "cutter/machines/CraftingMachinesJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace cutter {

namespace {
using Json = nlohmann::ordered_json;

Json text(const CraftingMachinesItem::Text& value) {
    return value ? Json(value->toStdString()) : Json(nullptr);
}

// A member that is absent or null reads as missing; any other kind than text fails.
CraftingMachinesItem::Text readText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool readBool(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? false : it->get<bool>();
}

// A whole number within 32 bits; anything else (a fraction, a value out of
// range, where a plain cast would wrap or be undefined) makes the list unreadable.
std::optional<std::int32_t> readInt32(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(high))
        return static_cast<std::int32_t>(it->get<std::uint64_t>());
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        const auto value = it->get<std::int64_t>();
        if (value >= low && value <= high)
            return static_cast<std::int32_t>(value);
    }
    if (it->is_number_float()) {
        const double value = it->get<double>();
        if (value >= low && value <= high && std::trunc(value) == value)
            return static_cast<std::int32_t>(value);
    }
    throw std::invalid_argument(std::string(key) + " is not a 32-bit whole number");
}

CraftingMachinesItemPtr readItem(const Json& object) {
    if (!object.is_object())
        throw std::invalid_argument("machine is not an object");
    auto item = std::make_shared<CraftingMachinesItem>();
    item->SetAccessPointName(readText(object, "accessPointName"));
    item->SetmDNSName(readText(object, "mDNSName"));
    item->SetLastKnownIPAddress(readText(object, "lastKnownIPAddress"));
    item->SetMacAddress(readText(object, "macAddress"));
    if (const auto size = readInt32(object, "machineSize"))
        item->SetMachineSize(static_cast<CraftingMachineSize>(*size));
    item->SetConnectionType(static_cast<CraftingMachineConnectionType>(readInt32(object, "connectionType").value_or(0)));
    item->SetMachineName(readText(object, "machineName"));
    item->SetIsDefault(readBool(object, "isDefault"));
    item->SetIsSelected(readBool(object, "isSelected"));
    return item;
}
} // namespace

QString CraftingMachinesJson::Write(const std::vector<CraftingMachinesItemPtr>& machines) {
    Json array = Json::array();
    for (const auto& item : machines) {
        Json object;
        object["accessPointName"] = text(item->AccessPointName());
        object["mDNSName"] = text(item->mDNSName());
        object["lastKnownIPAddress"] = text(item->LastKnownIPAddress());
        object["macAddress"] = text(item->MacAddress());
        object["machineSize"] = item->MachineSize() ? Json(static_cast<std::int32_t>(*item->MachineSize())) : Json(nullptr);
        object["connectionType"] = static_cast<std::int32_t>(item->ConnectionType());
        object["machineName"] = text(item->MachineName());
        object["isDefault"] = item->IsDefault();
        object["isSelected"] = item->IsSelected();
        object["displayName"] = item->DisplayName().toStdString();
        array.push_back(std::move(object));
    }
    return QString::fromStdString(array.dump());
}

std::optional<std::vector<CraftingMachinesItemPtr>> CraftingMachinesJson::Read(const QString& text) {
    try {
        const Json array = Json::parse(text.toStdString());
        if (!array.is_array())
            return std::nullopt;
        std::vector<CraftingMachinesItemPtr> machines;
        for (const Json& object : array)
            machines.push_back(readItem(object));
        return machines;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace cutter
