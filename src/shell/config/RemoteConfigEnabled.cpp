#include "shell/config/RemoteConfigEnabled.h"

#include "shell/IRemoteConfig.h"

namespace shell {

bool RemoteConfigEnabled::ProvideValue(const IRemoteConfig* remoteConfig) const {
    if (!remoteConfig)
        return false;
    return remoteConfig->GetString(Key).toLower() == QLatin1String("true");
}

} // namespace shell
