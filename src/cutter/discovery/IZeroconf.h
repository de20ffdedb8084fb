#pragma once
// mDNS / DNS-SD: the hosts that announce a service type.
#include "cutter/discovery/ZeroconfStatus.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <utility>

namespace cutter {

class IZeroconf {
public:
    // (address text, display name) per host, in the resolver's order.
    using Hosts = QList<QPair<QString, QString>>;

    virtual ~IZeroconf() = default;
    virtual bool IsSupportedByDevice() = 0;
    virtual QCoro::Task<std::pair<ZeroconfStatus, Hosts>> ResolveAsync(QString protocol,
                                                                       std::optional<int> retries = std::nullopt) = 0;
};

// Asks for local-network permission where a platform needs it; the desktop does not.
class IZeroconfPermissions {
public:
    virtual ~IZeroconfPermissions() = default;
    virtual void TriggerPermissionsRequest() = 0;
};

namespace ZeroconfExt {

inline IZeroconf::Hosts EmptyList(const IZeroconf&) { return {}; }
inline void TriggerPermissionsRequest(IZeroconf& zeroconf) {
    if (auto* permissions = dynamic_cast<IZeroconfPermissions*>(&zeroconf))
        permissions->TriggerPermissionsRequest();
}

} // namespace ZeroconfExt

} // namespace cutter
