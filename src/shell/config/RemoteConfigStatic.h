#pragma once
// The remote configuration of this platform: never contacts a service, every
// value comes from the embedded fallbacks.
#include "shell/IRemoteConfig.h"

#include <QHash>
#include <optional>

namespace shell {

class RemoteConfigStatic final : public IRemoteConfig {
public:
    // Values from the embedded fallbacks.
    RemoteConfigStatic() = default;
    // Values from the fallback files of another folder (same naming).
    explicit RemoteConfigStatic(const QString& folder);

    QCoro::Task<> InitializeAsync(bool fetchAndActivate) override;
    QString GetString(const QString& key) const override;

private:
    std::optional<QHash<QString, QString>> _lookup;
};

} // namespace shell
