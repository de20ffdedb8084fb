#pragma once
// The account and hub client. Signing in stores the session token and its
// expiry in secure storage (one write) and in the shared session holder, from
// which every cloud client builds its headers; the token is renewed as it
// ages and dropped when it expires offline; logout unregisters the push token
// while online, clears secure storage and the holder. The update check goes
// over a client without session headers.
#include "cloud/IApi.h"
#include "cloud/http/CloudHttpClient.h"
#include "cloud/http/CloudHttpHandler.h"
#include "cloud/http/CloudReports.h"
#include "cloud/http/HttpTimings.h"

#include <memory>

namespace core {
class IClock;
}
namespace shell {
class ICrashReporter;
class II18n;
} // namespace shell

namespace cloud {

class ApiConfig;
class IAppConnectivityService;
class IOfflineService;
class ISecureStorage;
class SessionTokenHolder;

// What the client needs beside the secure storage, the configuration and the
// offline service its constructor names.
struct ApiServices {
    std::shared_ptr<IAppConnectivityService> connectivity;
    std::shared_ptr<SessionTokenHolder> session;
    // The two-letter language code of push registrations.
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<core::IClock> clock;
    // None: the shell's current crash-report client at the time of a report.
    shell::ICrashReporter* crashReporter = nullptr;
    HttpTimings timings;
    HttpHandlerOptions handler;
};

class API final : public IApi {
public:
    // Renewal starts once fewer than this many seconds remain (ten days).
    static constexpr qint64 RenewBeforeSeconds = 864000;
    // VerifyLogin refuses a saved sign-in after this many offline days.
    static constexpr int MaxOfflineDays = 30;
    // How much of a refused reply's body goes into an error message.
    static constexpr qsizetype MaxBodyInMessage = 1024;

    API(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<ApiConfig> config,
        std::shared_ptr<IOfflineService> offlineService, ApiServices services);
    ~API() override;

    QString SessionToken() const override;
    QCoro::Task<> CheckIfSessionTokenIsOld() override;
    QCoro::Task<std::optional<std::vector<std::shared_ptr<MachineDescription>>>> GetMachinesAsync() override;
    QCoro::Task<std::optional<MachineStatus>> GetMachineStatus(std::shared_ptr<MachineDescription> machine) override;
    QCoro::Task<std::optional<User>> GetUserAsync() override;
    QCoro::Task<> InitializeAsync() override;
    QCoro::Task<bool> VerifyLogin() override;
    QCoro::Task<bool> Login(QString name, QString password) override;
    QCoro::Task<> Logout() override;
    QCoro::Task<> SendMachineMessageAsync(QString id, QString deviceId, std::shared_ptr<MachineDescription> machine,
                                          std::vector<MachineMessageParameter> parameters) override;
    QCoro::Task<> RegisterNotificationToken(QString deviceid, QString platform, QString messageToken) override;
    QCoro::Task<std::optional<AddFileMachineStatus>> FileAreaAddFile(QString base64Data, qint32 fileSize,
                                                                     QString filename, QString folderName) override;
    QCoro::Task<> RegisterAsync(QString firstName, QString lastName, QString email, QString password,
                                QString confirmPassword) override;
    QCoro::Task<> SetUserCultureAsync(QString culture, QString domain) override;
    QCoro::Task<UpdateCheckResponse> CheckUwpAppUpdate(QString currentVersion) override;

    QCoro::Task<> UnregisterNotificationToken(QString deviceid, QString platform, QString token);
    // The id of the file-area folder of that name (any letter case), made when
    // missing; none when the hub refused the folder list (reported).
    QCoro::Task<std::optional<QString>> EnsureFolderExists(QString folderName);
    QCoro::Task<QString> CreateFolder(QString folderName);
    QCoro::Task<> ProceedWithPendingTokenRegistration();

    bool LoggedIn() const { return _loggedIn; }
    bool NotificationTokenRegistered() const { return _notificationTokenRegistered; }
    const CloudHttpClient& Client() const { return _client; }
    const CloudHttpClient& NewClient() const { return _newClient; }

private:
    // Puts the account id into the shared session (sidecars record it).
    void RememberAccount(const User& user);
    void SetSessionToken(const QString& token);
    QCoro::Task<> gotNewSessionToken(QString sessionToken, QString expires_after_in_seconds);
    QCoro::Task<> RenewToken();
    // True when the hub answered 204.
    QCoro::Task<bool> SetNotificationToken(QString deviceid, QString platform, QString token, bool set);
    // Only full internet access counts.
    bool IsOnline() const;
    qint64 NowSeconds() const;
    CloudReports Reports() const;
    QCoro::Task<std::optional<std::vector<std::shared_ptr<MachineDescription>>>> FetchMachines();
    // The hub's "{status}: {body}" error of a refused reply.
    static QString RefusalMessage(const HttpReply& reply);
    // A download address the browser may open: https on the download
    // service's host, plain http only when that host is loopback.
    bool IsDownloadAddress(const QString& address) const;

    std::shared_ptr<ISecureStorage> _secureStorage;
    std::shared_ptr<ApiConfig> _config;
    std::shared_ptr<IOfflineService> _offlineService;
    ApiServices _services;
    std::shared_ptr<CloudHttpHandler> _handler;
    CloudHttpClient _client;
    CloudHttpClient _newClient;
    CloudHttpClient _downloadClient;
    bool _loggedIn = false;
    QString _deviceid;
    QString _platform;
    QString _token;
    bool _notificationTokenRegistered = false;
    // The machine-list request in flight, shared by concurrent callers.
    struct PendingMachines;
    std::shared_ptr<PendingMachines> _getMachines;
};

} // namespace cloud
