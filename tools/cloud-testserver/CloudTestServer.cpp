#include "CloudTestServer.h"

#include "ServerCore.h"
#include "ServiceListener.h"

#include <QDir>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace cloudtest {

CloudTestServer::CloudTestServer(ServerOptions options)
    : m_options(std::move(options)), m_core(std::make_unique<ServerCore>(m_options.dataFolder)) {
    m_core->Packages().SetFolder(m_options.packagesFolder);
    m_core->Packages().SetScheme(m_options.tls ? QStringLiteral("https") : QStringLiteral("http"));
    m_context = new QObject;
    if (m_options.ownThread) {
        m_thread.setObjectName(QStringLiteral("cloud-testserver"));
        m_thread.start();
        m_context->moveToThread(&m_thread);
    }
    onServerThread([this] {
        bool all = true;
        int index = 1;
        for (const Service service : AllServices) {
            auto* l = new ServiceListener(service, *m_core, m_context);
            if (m_options.tls)
                l->sslSetup(*m_options.tls);
            all = l->Listen(QHostAddress(m_options.addressBlock + QLatin1Char('.') + QString::number(index++))) && all;
            m_listeners.push_back(l);
        }
        m_running = all;
    });
}

CloudTestServer::~CloudTestServer() {
    onServerThread([this] {
        delete m_context;
        m_context = nullptr;
        m_listeners.clear();
    });
    m_thread.quit();
    m_thread.wait();
}

void CloudTestServer::onServerThread(const std::function<void()>& work) const {
    if (!m_context)
        return;
    if (m_context->thread() == QThread::currentThread())
        work();
    else
        QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

ServiceListener* CloudTestServer::listener(Service service) const {
    return m_listeners.at(static_cast<std::size_t>(service));
}

QString CloudTestServer::Origin(Service service) const {
    const ServiceListener* l = listener(service);
    return QStringLiteral("%1://%2:%3")
        .arg(m_options.tls ? QStringLiteral("https") : QStringLiteral("http"), l->Address().toString())
        .arg(l->Port());
}

QByteArray CloudTestServer::EndpointsJson() const {
    const auto at = [this](Service service, const char* path) { return (Origin(service) + QLatin1String(path)).toStdString(); };
    const nlohmann::ordered_json endpoints{
        {"LOGIN_API_BASE_URL", at(Service::Account, "/api")},
        {"LARKSPUR_HUB_BASE_URL", at(Service::Hub, "/server/rest")},
        {"DOWNLOAD_BASE_URL", at(Service::Download, "")},
        {"VAULT_BASE_URL", at(Service::Vault, "/api/v1/")},
        {"BrowseVaultUrl", at(Service::Vault, "/")},
        {"LIBRARY_BASE_URL_V1", at(Service::Library, "/api/")},
        {"LIBRARY_BASE_URL_V2", at(Service::Library, "/api/v2/")},
        {"BrowseLibraryUrl", at(Service::Library, "/")},
        // The help service serves the help site and the web site's pages.
        {"HelpSiteBaseUrl", at(Service::Help, "")},
        {"ServiceWebsiteUrl", at(Service::Help, "")},
        {"AccountWebsiteUrl", at(Service::Account, "")},
    };
    return QByteArray::fromStdString(endpoints.dump(2));
}

bool CloudTestServer::WriteEndpointsFile(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EndpointsJson());
    return file.commit();
}

void CloudTestServer::Script(FaultScript script) { m_core->AddScript(std::move(script)); }
void CloudTestServer::ClearScripts() { m_core->ClearScripts(); }
std::vector<LoggedRequest> CloudTestServer::Log() const { return m_core->Log(); }
void CloudTestServer::ClearLog() { m_core->ClearLog(); }

std::vector<LoggedRequest> CloudTestServer::Requests(Service service) const {
    std::vector<LoggedRequest> result;
    for (LoggedRequest& request : m_core->Log()) {
        if (request.service == service)
            result.push_back(std::move(request));
    }
    return result;
}

void CloudTestServer::CloseListener(Service service) {
    onServerThread([this, service] { listener(service)->Close(); });
}

bool CloudTestServer::ReopenListener(Service service) {
    bool reopened = false;
    onServerThread([this, service, &reopened] { reopened = listener(service)->Reopen(); });
    return reopened;
}

void CloudTestServer::ReplyToHeld(Service service, const Reply& reply) {
    onServerThread([this, service, &reply] { listener(service)->ReplyToHeld(reply); });
}

void CloudTestServer::ReleaseHeld(Service service) {
    onServerThread([this, service] { listener(service)->ReleaseHeld(); });
}

int CloudTestServer::OpenConnections(Service service) const {
    int open = 0;
    onServerThread([this, service, &open] { open = listener(service)->OpenConnections(); });
    return open;
}

AccountStore& CloudTestServer::Accounts() { return m_core->Accounts(); }
AppUpdateOffers& CloudTestServer::AppUpdates() { return m_core->AppUpdates(); }
PackageShelf& CloudTestServer::Packages() { return m_core->Packages(); }
FirmwareOffers& CloudTestServer::Firmware() { return m_core->Firmware(); }
VaultFiles& CloudTestServer::Vault() { return m_core->Vault(); }

HubState& CloudTestServer::Hub() { return m_core->Hub(); }

} // namespace cloudtest
