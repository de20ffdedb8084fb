#pragma once
// Layout helper: a switch from the remote configuration, true only when the
// value reads "true" in any letter case.
#include <QString>

namespace shell {

class IRemoteConfig;

class RemoteConfigEnabled {
public:
    QString Key;

    // The configuration comes from the application's container at the moment
    // the page is built; none means the switch is off.
    bool ProvideValue(const IRemoteConfig* remoteConfig) const;
};

} // namespace shell
