#pragma once
// Addresses and waits of discovery, as settings so tests stay on loopback.
#include <QString>

namespace cutter {

struct DiscoverySettings {
    // Where a cutter's own access point answers when the computer's Wi-Fi
    // address gives nothing better; its first three parts also name that network.
    QString defaultAccessPointAddress = QStringLiteral("192.168.16.254");
    int reachabilityTimeoutInMs = 500;
    int scanProbeTimeoutInMs = 5000;
    int exchangeTimeoutInMs = 2000;
};

} // namespace cutter
