#pragma once
#include <QString>

namespace cutter {

struct WirelessNetworkInterface {
    QString macAddress;
    QString ipv4;
    bool operator==(const WirelessNetworkInterface&) const = default;
};

} // namespace cutter
