#include "cutter/machines/CraftingMachinesService.h"

#include "cutter/CutterConnectionExtensions.h"
#include "cutter/commands/KestrelCommand_RHVER.h"
#include "cutter/commands/KestrelCommand_RPGHEAD.h"
#include "cutter/commands/KestrelCommand_RPID.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/commands/KestrelCommand_SETWIFI3_GetWifiFirmwareVersion.h"
#include "cutter/machines/CraftingMachinesJson.h"
#include "cutter/tcp/CutterConnectionFactory.h"

#include <algorithm>

namespace cutter {

namespace {
QString key(const char* name) { return QString::fromLatin1(name); }

// One command, sent a second time when the first exchange brings no parsed
// reply; the first text of the reply, or nullopt when both attempts failed.
QCoro::Task<std::optional<QString>> queryText(std::shared_ptr<ICutterConnection> connection,
                                              std::shared_ptr<const KestrelCommand> command) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto [ok, reply] = co_await CutterConnectionExtensions::SendRecvCmd(
            connection, command, CraftingMachinesService::ExchangeTimeoutInMs, CraftingMachinesService::ExchangeTimeoutInMs);
        if (ok && reply) {
            if (reply->StringArgs && !reply->StringArgs->isEmpty())
                co_return reply->StringArgs->first();
            co_return QString();
        }
    }
    co_return std::nullopt;
}
bool Known(const CraftingMachinesItem::Text& text) { return text && !text->isEmpty(); }

// Cutters added by address may report no MAC address: two of them are one
// cutter only at the same address on the same road, never by their missing MACs.
bool SameCutter(const CraftingMachinesItem& saved, const CraftingMachinesItem& added) {
    if (Known(saved.MacAddress()) && Known(added.MacAddress()))
        return *saved.MacAddress() == *added.MacAddress();
    if (Known(saved.MacAddress()) || Known(added.MacAddress()))
        return false;
    return Known(added.LastKnownIPAddress()) && saved.LastKnownIPAddress() == added.LastKnownIPAddress() &&
           saved.ConnectionType() == added.ConnectionType();
}
} // namespace

CraftingMachinesService::CraftingMachinesService(std::shared_ptr<core::IPreferences> preferences,
                                                 std::shared_ptr<IPavonisUsbFactory> usbFactory)
    : _preferences(std::move(preferences)), _usbFactory(std::move(usbFactory)) {
    Load();
}

void CraftingMachinesService::Load() {
    const QString stored = _preferences->Get(key(PreferenceKey), QStringLiteral("[]"));
    auto machines = CraftingMachinesJson::Read(stored);
    if (!machines) {
        KeepUnreadableValueAside(stored);
        return;
    }
    _machines = std::move(*machines);
    RaiseChanged();
}

void CraftingMachinesService::KeepUnreadableValueAside(const QString& value) {
    // Earlier unreadable values stay where they are; this one takes the first free key.
    QString aside = key(UnreadablePreferenceKey);
    for (int n = 1; _preferences->ContainsKey(aside); ++n) {
        if (_preferences->Get(aside, QString()) == value)
            return;
        aside = key(UnreadablePreferenceKey) + QString::number(n);
    }
    _preferences->Set(aside, value);
}

void CraftingMachinesService::TryToUpdatePersistentSettings() {
    _preferences->Set(key(PreferenceKey), CraftingMachinesJson::Write(_machines));
}

int CraftingMachinesService::FindIndexOfMatchingMachine(const CraftingMachinesItem& item) const {
    const auto matches = [&item](const CraftingMachinesItemPtr& saved) {
        if (item.MacAddress())
            return saved->MacAddress() && *saved->MacAddress() == *item.MacAddress();
        return saved->MachineName() == item.MachineName();
    };
    const auto it = std::find_if(_machines.begin(), _machines.end(), matches);
    return it == _machines.end() ? -1 : static_cast<int>(it - _machines.begin());
}

CraftingMachinesItemPtr CraftingMachinesService::AddOrMergeMachine(const CraftingMachinesItem& item) {
    for (const auto& saved : _machines)
        saved->SetIsDefault(false);
    auto clone = item.Clone();

    std::vector<CraftingMachinesItemPtr> sameMachine;
    std::copy_if(_machines.begin(), _machines.end(), std::back_inserter(sameMachine), [&clone](const auto& saved) {
        return SameCutter(*saved, *clone) && saved->ConnectionType() == clone->ConnectionType();
    });
    if (sameMachine.size() == 1) {
        const CraftingMachinesItem& saved = *sameMachine.front();
        if (!clone->MachineName())
            clone->SetMachineName(saved.MachineName());
        if (!clone->MacAddress())
            clone->SetMacAddress(saved.MacAddress());
        if (!clone->LastKnownIPAddress())
            clone->SetLastKnownIPAddress(saved.LastKnownIPAddress());
        if (!clone->AccessPointName())
            clone->SetAccessPointName(saved.AccessPointName());
        if (!clone->MachineSize())
            clone->SetMachineSize(saved.MachineSize());
        clone->SetIsDefault(true);
    }

    // One entry per cutter: a USB entry replaces the Wi-Fi one and back.
    std::erase_if(_machines, [&clone](const auto& saved) { return SameCutter(*saved, *clone); });
    _machines.push_back(clone);
    RaiseChanged();
    return clone;
}

void CraftingMachinesService::ReplaceMachine(CraftingMachinesItemPtr item) {
    if (!item)
        return;
    const int index = FindIndexOfMatchingMachine(*item);
    if (index >= 0)
        _machines[index] = std::move(item);
    TryToUpdatePersistentSettings();
    RaiseChanged();
}

void CraftingMachinesService::DeleteMachine(const CraftingMachinesItem& item) {
    const int index = FindIndexOfMatchingMachine(item);
    if (index >= 0)
        _machines.erase(_machines.begin() + index);
    TryToUpdatePersistentSettings();
    RaiseChanged();
}

void CraftingMachinesService::SetDefaultMachine(const CraftingMachinesItem& item) {
    if (_machines.empty())
        return;
    const int index = FindIndexOfMatchingMachine(item);
    if (index >= 0)
        for (int i = 0; i < static_cast<int>(_machines.size()); ++i)
            _machines[i]->SetIsDefault(i == index);
    TryToUpdatePersistentSettings();
    RaiseChanged();
}

QCoro::Task<ICraftingMachinesService::InfoResult> CraftingMachinesService::CollectMachineInfo(CraftingMachinesItemPtr item) {
    if (!item)
        co_return InfoResult{CraftingMachinesInfoStatus::errorCannotConnect, std::nullopt};
    auto status = CraftingMachinesInfoStatus::ok;
    const QString address = item->LastKnownIPAddress().value_or(QString());
    QString wifiFlag, usbFlag, softwareVersion, hardwareVersion, headCode, wifiVersion, pid;

    std::shared_ptr<ICutterConnection> connection;
    if (item->ConnectionType() == CraftingMachineConnectionType::usb) {
        if (_usbFactory)
            connection = co_await _usbFactory->CreateConnection();
        usbFlag = QStringLiteral("1");
    } else {
        connection = co_await CutterConnectionFactory::MakeTCPIPConnection(address);
        wifiFlag = QStringLiteral("1");
    }

    if (!connection) {
        status = CraftingMachinesInfoStatus::errorCannotConnect;
    } else {
        const auto software = co_await queryText(connection, std::make_shared<KestrelCommand_RSVER>());
        if (!software) {
            status = CraftingMachinesInfoStatus::errorCannotConnect;
        } else {
            softwareVersion = *software;
            hardwareVersion = (co_await queryText(connection, std::make_shared<KestrelCommand_RHVER>())).value_or(QString());
            headCode = (co_await queryText(connection, std::make_shared<KestrelCommand_RPGHEAD>())).value_or(QString());
            wifiVersion = (co_await queryText(connection, std::make_shared<detail::KestrelCommand_SETWIFI3_GetWifiFirmwareVersion>()))
                              .value_or(QString());
            pid = (co_await queryText(connection, std::make_shared<KestrelCommand_RPID>())).value_or(QString());
        }
        connection->Close();
    }

    CraftingMachinesInfo info;
    const auto add = [&info](CraftingMachinesInfoType type, const QString& value) {
        if (!value.isEmpty())
            info.emplace_back(type, value);
    };
    add(CraftingMachinesInfoType::best_ip_address, address);
    add(CraftingMachinesInfoType::macAddress, item->MacAddress().value_or(QString()));
    add(CraftingMachinesInfoType::is_wifi, wifiFlag);
    add(CraftingMachinesInfoType::is_usb, usbFlag);
    add(CraftingMachinesInfoType::machineName, item->DisplayName());
    add(CraftingMachinesInfoType::firmwareUpgradeID, headCode);
    add(CraftingMachinesInfoType::machinePID, pid);
    add(CraftingMachinesInfoType::softwareVersion, softwareVersion);
    add(CraftingMachinesInfoType::hardwareVersion, hardwareVersion);
    add(CraftingMachinesInfoType::wifiFirmwareVersion, wifiVersion);
    co_return InfoResult{status, std::move(info)};
}

} // namespace cutter
