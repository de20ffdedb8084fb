#pragma once
// A connectivity source whose state is set by hand (tests, tools).
#include "cloud/connectivity/IConnectivitySource.h"

namespace cloud {

class SettableConnectivitySource final : public IConnectivitySource {
    Q_OBJECT
public:
    explicit SettableConnectivitySource(NetworkAccess access = NetworkAccess::Internet, int profiles = 1,
                                        QObject* parent = nullptr);

    NetworkAccess Access() const override { return m_access; }
    int ProfileCount() const override { return m_profiles; }

    // Raises the change whether or not the access differs, as a platform may.
    void Set(NetworkAccess access, int profiles);

private:
    NetworkAccess m_access;
    int m_profiles;
};

} // namespace cloud
