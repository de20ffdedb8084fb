#include "cutter/platform/DesktopNetworkPlatform.h"

#include <QFileInfo>
#include <QNetworkInterface>

namespace cutter {

std::optional<QList<NetworkAdapter>> DesktopNetworkPlatform::Adapters() {
    QList<NetworkAdapter> adapters;
    for (const QNetworkInterface& network : QNetworkInterface::allInterfaces()) {
        if (network.type() == QNetworkInterface::Loopback)
            continue;
        NetworkAdapter adapter;
        adapter.isWireless = network.type() == QNetworkInterface::Wifi ||
                             QFileInfo::exists(QStringLiteral("/sys/class/net/%1/wireless").arg(network.name()));
        adapter.physicalAddress = network.hardwareAddress().remove(QLatin1Char(':')).toUpper();
        for (const QNetworkAddressEntry& entry : network.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                adapter.ipv4Addresses.append(entry.ip().toString());
        adapters.append(adapter);
    }
    return adapters;
}

NetworkAccessLevel DesktopNetworkPlatform::AccessLevel() {
    // NetworkManager's connectivity: 1 none, 2 portal, 3 limited, 4 full.
    const QVariant connectivity =
        m_nm.Property(NetworkManagerBus::Manager(), NetworkManagerBus::Interface(), QStringLiteral("Connectivity"));
    switch (connectivity.isValid() ? connectivity.toUInt() : 0u) {
    case 1:
        return NetworkAccessLevel::none;
    case 2:
        return NetworkAccessLevel::constrainedInternet;
    case 3:
        return NetworkAccessLevel::localOnly;
    case 4:
        return NetworkAccessLevel::internet;
    default:
        return NetworkAccessLevel::unknown;
    }
}

} // namespace cutter
