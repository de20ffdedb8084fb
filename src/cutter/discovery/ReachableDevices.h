#pragma once
// Finds cutters on the local network and tells a cutter from other hosts:
// identification by the cutter's own queries, its access point, the address
// it takes after the Wi-Fi hand-over, and a scan of the computer's subnet.
// Only wireless adapters count. Holds no state beyond its settings.
#include "cutter/discovery/CollectCancellationBool.h"
#include "cutter/discovery/ConnectionTest.h"
#include "cutter/discovery/DiscoverySettings.h"
#include "cutter/discovery/INetworkPlatform.h"
#include "cutter/discovery/WirelessNetworkInterface.h"
#include "cutter/machines/CraftingMachineSize.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cutter {

class ReachableDevices {
public:
    // (MAC address if the cutter gave one, size from its head code).
    using Identification = std::optional<std::pair<std::optional<QString>, CraftingMachineSize>>;
    using ScanResult = std::vector<std::pair<QString, QString>>;

    ReachableDevices(std::shared_ptr<INetworkPlatform> platform, DiscoverySettings settings = {});

    QList<WirelessNetworkInterface> ObtainWirelessNetworkInterfaces() const;
    QString FindCurrentDeviceIP() const;
    QString GetCutterNewAddress(const QString& lastIpSection) const;
    QString FindCutterAccessPointAddress() const;
    bool HasInternetOrLocalConnection() const;
    bool IsActiveWiFiConnection() const;

    QCoro::Task<ConnectionTest> TestKestrelMachineConnectionAsync(QString host) const;
    QCoro::Task<bool> IsKestrelMachineReachable(QString host) const;
    QCoro::Task<bool> IsKestrelMachineReachableWithWifiAsync(QString host) const;
    QCoro::Task<Identification> CheckHostIsKestrelMachine(QString host, bool fullMachineInfoTest) const;
    // The MAC text of a "MAC=...;" reply; the empty text otherwise.
    QCoro::Task<QString> GetMacAddressOfEndPoint(QString address) const;
    QCoro::Task<QString> FindKestrelterAtDefaultAddress() const;
    QCoro::Task<QString> FindKestrelterAtDesiredAddress(QString lastIpSection) const;

    // The 253 other addresses of currentIp's /24 range; empty when it does not parse.
    static QStringList GetTestListOfSubnetIps(const QString& currentIp);
    // Addresses that accept a connection, in the order their probes finished.
    QCoro::AsyncGenerator<QString> CollectReachableIps2(QString currentDeviceIp,
                                                        std::shared_ptr<CollectCancellationBool> cancellationBool) const;
    QCoro::Task<bool> CollectReachableIps2Test(QString address, std::shared_ptr<CollectCancellationBool> cancellationBool) const;
    // The first reachable host that answers "GETMAC;" with "MAC=": one entry or none.
    QCoro::Task<ScanResult> FindCutters_PortScan() const;

    const DiscoverySettings& Settings() const { return m_settings; }

private:
    QCoro::Task<QString> FindCutterAt(QString address) const;

    std::shared_ptr<INetworkPlatform> m_platform;
    DiscoverySettings m_settings;
};

} // namespace cutter
