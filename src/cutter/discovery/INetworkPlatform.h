#pragma once
// What discovery asks of the computer's networking: its adapters and its
// connectivity. Tests of hardware we cannot have stand in behind it.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cutter {

struct NetworkAdapter {
    bool isWireless = false;
    QString physicalAddress; // upper-case hexadecimal digits, no separators
    QStringList ipv4Addresses;
};

enum class NetworkAccessLevel { unknown, none, localOnly, constrainedInternet, internet };

class INetworkPlatform {
public:
    virtual ~INetworkPlatform() = default;
    // nullopt when the platform reports that no network is available.
    virtual std::optional<QList<NetworkAdapter>> Adapters() = 0;
    virtual NetworkAccessLevel AccessLevel() = 0;
    // Whether a Wi-Fi connection is among the active connections.
    virtual bool IsWiFiProfileActive() = 0;
};

} // namespace cutter
