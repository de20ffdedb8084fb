#include "cutter/machines/CraftingMachinesJson.h"

#include <nlohmann/json.hpp>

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

template <typename T>
T readValue(const Json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? fallback : it->get<T>();
}

CraftingMachinesItemPtr readItem(const Json& object) {
    if (!object.is_object())
        throw std::invalid_argument("machine is not an object");
    auto item = std::make_shared<CraftingMachinesItem>();
    item->SetAccessPointName(readText(object, "accessPointName"));
    item->SetmDNSName(readText(object, "mDNSName"));
    item->SetLastKnownIPAddress(readText(object, "lastKnownIPAddress"));
    item->SetMacAddress(readText(object, "macAddress"));
    const auto size = object.find("machineSize");
    if (size != object.end() && !size->is_null())
        item->SetMachineSize(static_cast<CraftingMachineSize>(size->get<std::int32_t>()));
    item->SetConnectionType(static_cast<CraftingMachineConnectionType>(readValue<std::int32_t>(object, "connectionType", 0)));
    item->SetMachineName(readText(object, "machineName"));
    item->SetIsDefault(readValue(object, "isDefault", false));
    item->SetIsSelected(readValue(object, "isSelected", false));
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
