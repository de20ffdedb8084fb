#pragma once
// The platform's connectivity through QNetworkInformation: the NetworkManager
// backend where NetworkManager runs, else the GLib network monitor. Both
// report Online only over an active link, which stands for one connection
// profile. Without either backend the access stays Unknown (offline).
#include "cloud/connectivity/IConnectivitySource.h"

#include <QNetworkInformation>

namespace cloud {

class NetworkInformationSource final : public IConnectivitySource {
    Q_OBJECT
public:
    explicit NetworkInformationSource(QObject* parent = nullptr);

    NetworkAccess Access() const override;
    int ProfileCount() const override;
    // The loaded backend's name, empty when none loaded.
    QString BackendName() const;

    static NetworkAccess FromReachability(QNetworkInformation::Reachability reachability, bool behindCaptivePortal);

private:
    void Update();

    NetworkAccess m_last = NetworkAccess::Unknown;
};

} // namespace cloud
