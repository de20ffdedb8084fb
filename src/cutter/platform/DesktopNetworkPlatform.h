#pragma once
// The computer's adapters from the system (an adapter is wireless when the
// kernel lists it as such) and its connectivity from NetworkManager.
#include "cutter/discovery/INetworkPlatform.h"
#include "cutter/platform/NetworkManagerBus.h"

namespace cutter {

class DesktopNetworkPlatform : public INetworkPlatform {
public:
    explicit DesktopNetworkPlatform(QDBusConnection bus = QDBusConnection::systemBus()) : m_nm(std::move(bus)) {}

    std::optional<QList<NetworkAdapter>> Adapters() override;
    NetworkAccessLevel AccessLevel() override;
    bool IsWiFiProfileActive() override { return m_nm.IsWifiActive(); }

private:
    NetworkManagerBus m_nm;
};

} // namespace cutter
