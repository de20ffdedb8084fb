#pragma once
// What the listeners share: the routes, the accounts, the fault scripts and
// the request log. Scripts and log are locked: tests read and write them from
// their own thread while the listeners run on the server's.
#include "AccountStore.h"
#include "FirmwareRoutes.h"
#include "HubRoutes.h"
#include "PackageShelf.h"
#include "RouteTable.h"
#include "ServerTypes.h"
#include "UpdateCheckRoutes.h"
#include "VaultRoutes.h"

#include <QMutex>

#include <atomic>

#include <vector>

namespace cloudtest {

class ServerCore {
public:
    explicit ServerCore(QString dataFolder);

    AccountStore& Accounts() { return m_accounts; }
    AppUpdateOffers& AppUpdates() { return m_appUpdates; }
    PackageShelf& Packages() { return m_packages; }
    FirmwareOffers& Firmware() { return m_firmware; }
    VaultFiles& Vault() { return m_vault; }
    HubState& Hub() { return m_hub; }
    const RouteTable& Routes() const { return m_routes; }

    void AddScript(FaultScript script);
    void ClearScripts();
    // The first script matching the request, counted down; none if no match.
    std::optional<FaultScript> TakeScript(Service service, const QByteArray& method, const QString& path);

    // Numbers connections across all listeners.
    quint64 NextConnectionNumber() { return ++m_connections; }

    void Record(LoggedRequest request);
    std::vector<LoggedRequest> Log() const;
    void ClearLog();

private:
    AccountStore m_accounts;
    AppUpdateOffers m_appUpdates;
    PackageShelf m_packages;
    FirmwareOffers m_firmware;
    VaultFiles m_vault;
    HubState m_hub;
    RouteTable m_routes;
    mutable QMutex m_mutex;
    std::vector<FaultScript> m_scripts;
    std::vector<LoggedRequest> m_log;
    std::atomic<quint64> m_connections{0};
};

} // namespace cloudtest
