#pragma once
// The local cloud: six services (account, hub, download, vault, library,
// help), each listening on its own loopback address of one block ("127.9.100"
// gives 127.9.100.1 to .6) and an ephemeral port, served from a thread of its own.
// Tests run it in-process; the cloud-testserver program runs it alone.
#include "AccountStore.h"
#include "FirmwareRoutes.h"
#include "HubRoutes.h"
#include "PackageShelf.h"
#include "ServerTypes.h"
#include "UpdateCheckRoutes.h"
#include "VaultRoutes.h"

#include <QSslConfiguration>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cloudtest {

class ServerCore;
class ServiceListener;

struct ServerOptions {
    QString addressBlock = QStringLiteral("127.0.0");
    // Where accounts and tokens persist; empty keeps them in memory.
    QString dataFolder;
    // Serve HTTPS with this certificate and key.
    std::optional<QSslConfiguration> tls;
    // The download service's packages (<kind>.zip and <kind>.version); empty: none.
    QString packagesFolder;
    // Serve from a thread of its own (tests), or from the creating thread's
    // event loop (the program).
    bool ownThread = true;
};

class CloudTestServer {
public:
    explicit CloudTestServer(ServerOptions options = {});
    ~CloudTestServer();
    CloudTestServer(const CloudTestServer&) = delete;
    CloudTestServer& operator=(const CloudTestServer&) = delete;

    // Whether every listener came up.
    bool IsRunning() const { return m_running; }

    // "http://127.9.100.1:41234" (https with TLS), no trailing slash.
    QString Origin(Service service) const;
    // The addresses as the application's endpoints file holds them.
    QByteArray EndpointsJson() const;
    bool WriteEndpointsFile(const QString& path) const;

    void Script(FaultScript script);
    void ClearScripts();
    std::vector<LoggedRequest> Log() const;
    std::vector<LoggedRequest> Requests(Service service) const;
    void ClearLog();

    void CloseListener(Service service);
    bool ReopenListener(Service service);
    void ReplyToHeld(Service service, const Reply& reply);
    // Answers held requests as their routes did (a held upload is stored).
    void ReleaseHeld(Service service);
    // Connections to the service not yet seen closed.
    int OpenConnections(Service service) const;

    AccountStore& Accounts();
    AppUpdateOffers& AppUpdates();
    PackageShelf& Packages();
    FirmwareOffers& Firmware();
    VaultFiles& Vault();
    HubState& Hub();

private:
    void onServerThread(const std::function<void()>& work) const;
    ServiceListener* listener(Service service) const;

    ServerOptions m_options;
    std::unique_ptr<ServerCore> m_core;
    QThread m_thread;
    QObject* m_context = nullptr;
    std::vector<ServiceListener*> m_listeners;
    bool m_running = false;
};

} // namespace cloudtest
