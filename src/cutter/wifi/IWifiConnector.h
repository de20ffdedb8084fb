#pragma once
// The computer's own Wi-Fi: nearby networks, the current one, joining one.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace cutter {

class IWifiConnector {
public:
    virtual ~IWifiConnector() = default;
    // Distinct, non-blank SSIDs of a fresh scan of every adapter.
    virtual QCoro::Task<QStringList> GetAvailableNetworksAsync(bool discard5GHz) = 0;
    // The SSID of the primary connection when it is a Wi-Fi one; else empty.
    virtual QCoro::Task<QStringList> GetConnectedSSIDsAsync() = 0;
    // True once an adapter reports the connection to exactly that SSID.
    virtual QCoro::Task<bool> ConnectToWifi(QString ssid, QString password) = 0;
    virtual QCoro::Task<bool> IsDeviceOnDesiredNetworkAsync(QString ssid) = 0;
    virtual void ReleaseNetworkBinding() = 0;
    virtual bool ObtainPermissionToLocationIfNeeded() = 0;
};

} // namespace cutter
