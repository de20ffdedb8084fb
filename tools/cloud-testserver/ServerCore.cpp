#include "ServerCore.h"

#include "AccountRoutes.h"
#include "HelpRoutes.h"
#include "HubDeviceRoutes.h"
#include "HubRoutes.h"
#include "LibraryRoutes.h"
#include "VaultRoutes.h"
#include "PackageRoutes.h"

namespace cloudtest {

ServerCore::ServerCore(QString dataFolder) : m_accounts(dataFolder), m_vault(dataFolder) {
    // Every service's routes are added here; later services add theirs alike.
    AccountRoutes::Register(m_routes, m_accounts);
    HubDeviceRoutes::Register(m_routes, m_accounts);
    HubRoutes::Register(m_routes, m_accounts, m_hub);
    UpdateCheckRoutes::Register(m_routes, m_appUpdates);
    HelpRoutes::Register(m_routes);
    VaultRoutes::Register(m_routes, m_accounts, m_vault);
    LibraryRoutes::Register(m_routes, m_accounts, [this] { return m_packages.Scheme(); });
    PackageRoutes::Register(m_routes, m_packages);
    FirmwareRoutes::Register(m_routes, m_firmware, [this] { return m_packages.Scheme(); });
}

void ServerCore::AddScript(FaultScript script) {
    QMutexLocker lock(&m_mutex);
    m_scripts.push_back(std::move(script));
}

void ServerCore::ClearScripts() {
    QMutexLocker lock(&m_mutex);
    m_scripts.clear();
}

std::optional<FaultScript> ServerCore::TakeScript(Service service, const QByteArray& method, const QString& path) {
    QMutexLocker lock(&m_mutex);
    for (auto it = m_scripts.begin(); it != m_scripts.end(); ++it) {
        if (it->service != service || (!it->method.isEmpty() && it->method != method) ||
            (!it->path.isEmpty() && it->path.compare(path, Qt::CaseInsensitive) != 0))
            continue;
        FaultScript taken = *it;
        if (it->times != FaultScript::Always && --it->times <= 0)
            m_scripts.erase(it);
        return taken;
    }
    return std::nullopt;
}

void ServerCore::Record(LoggedRequest request) {
    QMutexLocker lock(&m_mutex);
    m_log.push_back(std::move(request));
}

std::vector<LoggedRequest> ServerCore::Log() const {
    QMutexLocker lock(&m_mutex);
    return m_log;
}

void ServerCore::ClearLog() {
    QMutexLocker lock(&m_mutex);
    m_log.clear();
}

} // namespace cloudtest
