#pragma once
// Switches and catalogues that a remote-configuration service could change.
// All values are text; consumers parse them and treat "" as not configured.
#include <QString>
#include <QCoro/QCoroTask>

namespace shell {

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual QCoro::Task<> InitializeAsync(bool fetchAndActivate) = 0;
    virtual QString GetString(const QString& key) const = 0;
};

} // namespace shell
