#pragma once
// The computer's Wi-Fi through NetworkManager on D-Bus (the system bus
// unless another connection is given). Keeps no state between calls.
#include "core/IClock.h"
#include "cutter/platform/NetworkManagerBus.h"
#include "cutter/wifi/IWifiConnector.h"

#include <memory>

namespace cutter {

class WiFiConnectorUWP : public IWifiConnector {
public:
    // How long a connection may take to come up.
    static constexpr int ConnectTimeoutInMs = 30000;
    // How long a requested scan may take before the networks are read anyway.
    static constexpr int ScanTimeoutInMs = 10000;

    explicit WiFiConnectorUWP(QDBusConnection bus = QDBusConnection::systemBus(), std::shared_ptr<core::IClock> clock = nullptr);

    QCoro::Task<QStringList> GetAvailableNetworksAsync(bool discard5GHz) override;
    QCoro::Task<QStringList> GetConnectedSSIDsAsync() override;
    QCoro::Task<bool> ConnectToWifi(QString ssid, QString password) override;
    QCoro::Task<bool> IsDeviceOnDesiredNetworkAsync(QString ssid) override;
    void ReleaseNetworkBinding() override {}
    bool ObtainPermissionToLocationIfNeeded() override { return false; }

private:
    struct Network {
        QString path;
        QString ssid;
        uint frequencyMHz = 0;
    };
    bool AccessAllowed() const;
    QCoro::Task<QList<Network>> Scan(QString device);
    QCoro::Task<bool> WaitUntilActivated(QString activeConnection);
    // The saved profile for this SSID, or an empty path.
    QString SavedProfile(const QByteArray& ssid);

    NetworkManagerBus m_nm;
    std::shared_ptr<core::IClock> m_clock;
};

} // namespace cutter
