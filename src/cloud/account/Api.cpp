#include "cloud/account/Api.h"

#include "cloud/IAppConnectivityService.h"
#include "cloud/IOfflineService.h"
#include "cloud/ISecureStorage.h"
#include "cloud/account/AccountRecords.h"
#include "cloud/account/ApiErrorsException.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/connectivity/LoopbackCloud.h"
#include "cloud/http/HttpErrors.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/hub/HubRecords.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "core/IClock.h"
#include "shell/II18n.h"
#include "shell/json/JsonRules.h"
#include "shell/crash/ICrashReporter.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QSysInfo>
#include <QUrl>

#include <limits>
#include <map>

namespace cloud {

namespace {

using Keys = SecureStorageExtensions;

// Decimal digits with an optional sign, nothing else.
std::optional<qint64> parseDecimal(const QString& text, qint64 min, qint64 max) {
    QString digits = text;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    if (digits.isEmpty() || digits.size() > 19)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// The standard name of a status, as error messages show it, else its number.
QString statusName(int status) {
    static const std::map<int, const char*> names{
        {300, "Ambiguous"},        {301, "Moved"},           {302, "Redirect"},
        {303, "RedirectMethod"},   {304, "NotModified"},     {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"}, {400, "BadRequest"},     {401, "Unauthorized"},
        {402, "PaymentRequired"},  {403, "Forbidden"},       {404, "NotFound"},
        {405, "MethodNotAllowed"}, {406, "NotAcceptable"},   {408, "RequestTimeout"},
        {409, "Conflict"},         {410, "Gone"},            {415, "UnsupportedMediaType"},
        {422, "UnprocessableEntity"}, {429, "TooManyRequests"}, {500, "InternalServerError"},
        {501, "NotImplemented"},   {502, "BadGateway"},      {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},   {201, "Created"},         {202, "Accepted"},
        {204, "NoContent"},
    };
    const auto it = names.find(status);
    return it != names.end() ? QString::fromLatin1(it->second) : QString::number(status);
}

const HttpHeaders kAcceptJson{{"Accept", "application/json"}};

const QString kRegisterFailed = QStringLiteral("Failed to register device!");
const QString kUnregisterFailed = QStringLiteral("Failed to unregister device!");

} // namespace

API::API(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<ApiConfig> config,
         std::shared_ptr<IOfflineService> offlineService, ApiServices services)
    : _secureStorage(std::move(secureStorage)), _config(std::move(config)), _offlineService(std::move(offlineService)),
      _services(std::move(services)), _handler(std::make_shared<CloudHttpHandler>(_services.handler)),
      _client(_handler, _services.session, SessionHeaders::Authorization, _services.timings.AccountAndHub),
      _newClient(_handler, _services.session, SessionHeaders::SessionToken, _services.timings.AccountAndHub),
      _downloadClient(_handler, _services.session, SessionHeaders::None, _services.timings.AccountAndHub) {}

API::~API() = default;

QString API::SessionToken() const { return _services.session->Token(); }

void API::SetSessionToken(const QString& token) { _services.session->SetToken(token); }

bool API::IsOnline() const { return _services.connectivity && _services.connectivity->IsConnected(); }

qint64 API::NowSeconds() const { return _services.clock->utcNow().toSecsSinceEpoch(); }

CloudReports API::Reports() const {
    return CloudReports(_services.crashReporter ? _services.crashReporter : shell::ICrashReporter::Current(),
                        _services.session);
}

// ---- signing in ----

QCoro::Task<bool> API::Login(QString name, QString password) {
    auto sending = _client.PostForm(_config->LOGIN_URL(), {{QStringLiteral("Email"), name},
                                                           {QStringLiteral("Password"), password}});
    const HttpReply reply = co_await std::move(sending);
    ThrowUnlessReplied(reply);
    if (reply.status != 200)
        co_return false;
    const std::optional<LoginResponse> response = LoginResponse::Parse(reply.body);
    if (!response)
        throw ReplyFormatException(QStringLiteral("The login reply cannot be read"));
    auto storing = gotNewSessionToken(response->session_token, response->expires_after_in_seconds);
    co_await std::move(storing);
    _services.session->SetAccountEmail(name);
    _loggedIn = true;
    auto registering = ProceedWithPendingTokenRegistration();
    co_await std::move(registering);
    co_return true;
}

QCoro::Task<> API::gotNewSessionToken(QString sessionToken, QString expires_after_in_seconds) {
    const auto lifetime = parseDecimal(expires_after_in_seconds.trimmed(), std::numeric_limits<qint32>::min(),
                                       std::numeric_limits<qint32>::max());
    if (!lifetime)
        throw ReplyFormatException(QStringLiteral("The session lifetime is not a whole number of seconds"));
    const qint64 expiry = NowSeconds() + *lifetime;
    // One write: a reader never finds a token with another token's expiry.
    auto storing = _secureStorage->SetManyAsync(
        {{Keys::SessionToken, sessionToken}, {Keys::SessionTokenExpiresTimestamp, QString::number(expiry)}});
    co_await std::move(storing);
    SetSessionToken(sessionToken);
}

QCoro::Task<> API::InitializeAsync() {
    auto reading = _secureStorage->GetAsync(Keys::SessionToken);
    const std::optional<QString> stored = co_await std::move(reading);
    if (stored && !stored->isEmpty())
        SetSessionToken(*stored);
}

QCoro::Task<> API::CheckIfSessionTokenIsOld() {
    auto reading = _secureStorage->GetAsync(Keys::SessionTokenExpiresTimestamp);
    const std::optional<QString> stored = co_await std::move(reading);
    if (!stored || stored->isEmpty())
        co_return;
    const qint64 now = NowSeconds();
    const auto expiry =
        parseDecimal(*stored, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    if (!expiry)
        throw std::runtime_error("The stored session expiry is not a whole number");
    if (!IsOnline()) {
        if (*expiry < now) {
            auto loggingOut = Logout();
            co_await std::move(loggingOut);
        }
    } else if (*expiry < now + RenewBeforeSeconds) {
        auto renewing = RenewToken();
        co_await std::move(renewing);
    }
}

QCoro::Task<> API::RenewToken() {
    auto sending = _client.Get(_config->RENEW_TOKEN_URL());
    const HttpReply reply = co_await std::move(sending);
    // Without a reply nothing changes.
    ThrowUnlessReplied(reply);
    if (reply.status == 200) {
        const std::optional<LoginResponse> response = LoginResponse::Parse(reply.body);
        if (!response)
            throw ReplyFormatException(QStringLiteral("The renewal reply cannot be read"));
        auto storing = gotNewSessionToken(response->session_token, response->expires_after_in_seconds);
        co_await std::move(storing);
        co_return;
    }
    auto loggingOut = Logout();
    co_await std::move(loggingOut);
}

QCoro::Task<bool> API::VerifyLogin() {
    try {
        auto readingUser = SecureStorageExtensions::GetUserAsync(*_secureStorage);
        const QString storedUser = co_await std::move(readingUser);
        auto fetching = GetUserAsync();
        const std::optional<User> user = co_await std::move(fetching);
        // Offline the kept record names the account.
        if (const std::optional<User> kept = user ? std::nullopt : User::Parse(storedUser.toUtf8()))
            RememberAccount(*kept);
        auto recording = _offlineService->UpdateLastOnlineTime(user.has_value());
        co_await std::move(recording);
        auto counting = _offlineService->GetOfflineDaysCount();
        const int offlineDays = co_await std::move(counting);
        if (offlineDays >= MaxOfflineDays)
            co_return false;
        _loggedIn = user.has_value() || !storedUser.isEmpty();
        if (_loggedIn) {
            auto checking = CheckIfSessionTokenIsOld();
            co_await std::move(checking);
            auto registering = ProceedWithPendingTokenRegistration();
            co_await std::move(registering);
        }
        co_return _loggedIn;
    } catch (const HttpRequestException& error) {
        const CloudReports reports = Reports();
        reports.Diagnostic(QStringLiteral("GetUserAsync() throw an exception. No such host is known?"));
        reports.Diagnostic(QString::fromStdString(error.what()));
    }
    co_return false;
}

QCoro::Task<> API::Logout() {
    if (IsOnline()) {
        try {
            auto unregistering = UnregisterNotificationToken(_deviceid, _platform, _token);
            co_await std::move(unregistering);
        } catch (const std::exception& error) {
            Reports().Report(QString::fromStdString(error.what()));
        }
    }
    // A failure here ends the logout with the session untouched.
    auto removing = SecureStorageExtensions::RemoveAllSafe(*_secureStorage);
    co_await std::move(removing);
    // Every client reads the holder: none sends the old token afterwards.
    _services.session->Clear();
    _loggedIn = false;
}

void API::RememberAccount(const User& user) {
    if (!user.LarkspurId.isNull())
        _services.session->SetAccountId(user.LarkspurId.toString(QUuid::WithoutBraces));
}

QCoro::Task<std::optional<User>> API::GetUserAsync() {
    if (!IsOnline())
        co_return std::nullopt;
    const CloudReports reports = Reports();
    QString error;
    try {
        auto sending = _client.Get(_config->CURRENT_USER_URL());
        const HttpReply reply = co_await std::move(sending);
        ThrowUnlessReplied(reply);
        if (reply.status != 200) {
            throw HttpRequestException(RefusalMessage(reply));
        }
        std::optional<User> user = User::Parse(reply.body);
        if (!user)
            throw ReplyFormatException(QStringLiteral("The current user's record cannot be read"));
        RememberAccount(*user);
        try {
            // Kept for use without a connection.
            auto storing = _secureStorage->SetAsync(Keys::User, QString::fromUtf8(reply.body));
            co_await std::move(storing);
        } catch (const std::exception& stored) {
            reports.Report(QStringLiteral("Could not keep the user record: %1").arg(QString::fromUtf8(stored.what())));
        }
        co_return user;
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    reports.Diagnostic(error);
    reports.Report(error, reports.HeadersAttachment(_newClient));
    reports.Diagnostic(QStringLiteral("Could not get user: ") + error);
    co_return std::nullopt;
}

QCoro::Task<> API::RegisterAsync(QString firstName, QString lastName, QString email, QString password,
                                 QString confirmPassword) {
    auto sending = _client.PostForm(_config->REGISTER_URL(), {{QStringLiteral("FirstName"), firstName},
                                                              {QStringLiteral("LastName"), lastName},
                                                              {QStringLiteral("Email"), email},
                                                              {QStringLiteral("Password"), password},
                                                              {QStringLiteral("ConfirmPassword"), confirmPassword}});
    const HttpReply reply = co_await std::move(sending);
    if (!reply.Replied())
        throw ApiErrorsException({ApiErrorsException::UnableToSignUpNow});
    if (reply.IsSuccessStatus()) {
        // Its answer is not looked at; only its errors pass on.
        auto signingIn = Login(email, password);
        co_await std::move(signingIn);
        co_return;
    }
    const std::optional<ResponseErrors> errors = ResponseErrors::Parse(reply.body);
    if (!errors)
        throw ApiErrorsException({ApiErrorsException::UnableToSignUpNow});
    throw ApiErrorsException(errors->Errors);
}

QCoro::Task<> API::SetUserCultureAsync(QString, QString) {
    throw NotImplementedException("SetUserCultureAsync is not implemented");
    co_return;
}

// ---- push registration ----

QCoro::Task<> API::RegisterNotificationToken(QString deviceid, QString platform, QString messageToken) {
    _deviceid = deviceid;
    _platform = platform;
    _token = messageToken;
    if (!_loggedIn)
        co_return;
    auto sending = SetNotificationToken(deviceid, platform, messageToken, true);
    // Only an accepted registration counts as sent; a refused one stays pending.
    _notificationTokenRegistered = co_await std::move(sending);
}

QCoro::Task<> API::ProceedWithPendingTokenRegistration() {
    if (_notificationTokenRegistered || _deviceid.isNull())
        co_return;
    auto registering = RegisterNotificationToken(_deviceid, _platform, _token);
    co_await std::move(registering);
}

QCoro::Task<> API::UnregisterNotificationToken(QString deviceid, QString platform, QString token) {
    auto sending = SetNotificationToken(deviceid, platform, token, false);
    co_await std::move(sending);
    _notificationTokenRegistered = false;
}

QCoro::Task<bool> API::SetNotificationToken(QString deviceid, QString platform, QString token, bool set) {
    QString error;
    try {
        QByteArray body;
        if (set) {
            const QString language = _services.i18n ? _services.i18n->GetTwoCharLanguageCode() : QString();
            body = RegisterPushId{deviceid, platform, token, language}.ToJson();
        } else {
            body = UnRegisterPushId{deviceid, platform, token}.ToJson();
        }
        auto sending = _newClient.SendJson("POST", set ? _config->REGISTER_PUSH_URL() : _config->UNREGISTER_PUSH_URL(),
                                           body);
        const HttpReply reply = co_await std::move(sending);
        ThrowUnlessReplied(reply);
        if (reply.status == 204)
            co_return true;
        error = set ? kRegisterFailed : kUnregisterFailed;
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // Unregistering what was never registered (null values) is refused by a
    // service with nothing to remove: nothing anyone can act on, so unlogged.
    if (!set && deviceid.isNull() && token.isNull())
        co_return false;
    const CloudReports reports = Reports();
    reports.Diagnostic(set ? kRegisterFailed : kUnregisterFailed);
    reports.Diagnostic(error);
    co_return false;
}

// ---- update check ----

bool API::IsDownloadAddress(const QString& address) const {
    const QUrl url(address, QUrl::StrictMode);
    const QUrl service(_config->CHECK_APP_VERSION_URL());
    if (!url.isValid() || url.host().isEmpty() || url.host().compare(service.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && LoopbackCloud::IsLoopbackHost(service.host()));
}

QCoro::Task<UpdateCheckResponse> API::CheckUwpAppUpdate(QString currentVersion) {
    const QString address = _config->CHECK_APP_VERSION_URL() + QStringLiteral("?version=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(currentVersion));
    auto sending = _downloadClient.Get(address);
    const HttpReply reply = co_await std::move(sending);
    UpdateCheckResponse result;
    // The check never fails: no reply, like an unreadable one, reads as 408.
    result.StatusCode = 408;
    if (!reply.Replied())
        co_return result;
    if (reply.status == 200) {
        std::optional<UpdateCheckResponse> parsed = UpdateCheckResponse::Parse(reply.body);
        if (!parsed) {
            Reports().Diagnostic(QStringLiteral("The update check's reply cannot be read"));
            co_return result;
        }
        result = std::move(*parsed);
        if (result.DownloadUrl && !IsDownloadAddress(*result.DownloadUrl)) {
            Reports().Diagnostic(QStringLiteral("The update check offered a download outside the download service"));
            result.DownloadUrl.reset();
        }
    }
    result.StatusCode = reply.status;
    co_return result;
}

// ---- hub ----

QString API::RefusalMessage(const HttpReply& reply) {
    return QStringLiteral("%1: %2").arg(statusName(reply.status), QString::fromUtf8(reply.body.left(MaxBodyInMessage)));
}

struct API::PendingMachines {
    QPromise<void> settled;
    std::optional<std::vector<std::shared_ptr<MachineDescription>>> result;
};

QCoro::Task<std::optional<std::vector<std::shared_ptr<MachineDescription>>>> API::GetMachinesAsync() {
    if (const std::shared_ptr<PendingMachines> pending = _getMachines) {
        QFuture<void> settled = pending->settled.future();
        co_await settled;
        // A copy: co_return moves from what it is given.
        auto shared = pending->result;
        co_return shared;
    }
    // Recorded before the first wait: later callers share this request.
    const auto pending = std::make_shared<PendingMachines>();
    pending->settled.start();
    _getMachines = pending;
    auto fetching = FetchMachines();
    pending->result = co_await std::move(fetching);
    _getMachines.reset();
    pending->settled.finish();
    auto result = pending->result;
    co_return result;
}

QCoro::Task<std::optional<std::vector<std::shared_ptr<MachineDescription>>>> API::FetchMachines() {
    QString error;
    try {
        auto sending = _newClient.Get(_config->AVAILABLE_MACHINE_URLS_NEW_API());
        const HttpReply reply = co_await std::move(sending);
        ThrowUnlessReplied(reply);
        if (reply.status != 200)
            throw HttpRequestException(RefusalMessage(reply));
        const auto list = shell::JsonRules::Parse(reply.body);
        if (!list || !list->is_array())
            throw ReplyFormatException(QStringLiteral("The machine list cannot be read"));
        std::vector<std::shared_ptr<MachineDescription>> machines;
        for (const nlohmann::json& item : *list) {
            // One machine that cannot be read must not hide the others.
            if (auto machine = MachineDescription::FromJson(item))
                machines.push_back(std::move(machine));
            else
                Reports().Diagnostic(QStringLiteral("A machine of the list cannot be read and is left out"));
        }
        co_return machines;
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    const CloudReports reports = Reports();
    reports.Diagnostic(error);
    reports.Report(error, reports.HeadersAttachment(_newClient));
    co_return std::nullopt;
}

QCoro::Task<std::optional<MachineStatus>> API::GetMachineStatus(std::shared_ptr<MachineDescription> machine) {
    const QString clientId = machine ? machine->clientId : QString();
    try {
        auto sending = _newClient.Get(_config->MACHINE_STATUS_URLS() + clientId);
        const HttpReply reply = co_await std::move(sending);
        ThrowUnlessReplied(reply);
        // An error page is no status, even when it reads as one.
        if (!reply.IsSuccessStatus())
            throw HttpRequestException(RefusalMessage(reply));
        const auto value = shell::JsonRules::Parse(reply.body);
        if (value && value->is_null())
            co_return std::nullopt;
        std::optional<MachineStatus> status = value ? MachineStatus::FromJson(*value) : std::nullopt;
        if (!status)
            throw ReplyFormatException(QStringLiteral("The machine status cannot be read"));
        co_return status;
    } catch (const std::exception& failure) {
        const CloudReports reports = Reports();
        reports.Diagnostic(QStringLiteral("GetMachineStatus failed"));
        reports.Diagnostic(QString::fromUtf8(failure.what()));
        throw;
    }
}

QCoro::Task<> API::SendMachineMessageAsync(QString id, QString deviceId, std::shared_ptr<MachineDescription> machine,
                                           std::vector<MachineMessageParameter> parameters) {
    const MachineMessage message{id, deviceId, QSysInfo::machineHostName(), std::move(parameters)};
    auto sending = _newClient.SendJson("POST", _config->LARKSPUR_CLIENT_MESSAGE() + (machine ? machine->clientId : QString()),
                                       message.ToJson(), kAcceptJson);
    const HttpReply reply = co_await std::move(sending);
    ThrowUnlessReplied(reply);
    if (!reply.IsSuccessStatus())
        throw HttpRequestException(reply.reason);
}

// ---- file area ----

QCoro::Task<std::optional<QString>> API::EnsureFolderExists(QString folderName) {
    const nlohmann::ordered_json body{{"sequence-number", 521372136}};
    auto sending =
        _newClient.SendJson("POST", _config->FILEAREA_GET_METADATA_URL(), shell::JsonRules::WriteBytes(body), kAcceptJson);
    const HttpReply reply = co_await std::move(sending);
    ThrowUnlessReplied(reply);
    if (reply.status != 200) {
        const CloudReports reports = Reports();
        reports.Report(reply.reason, reports.ResponseAttachment(reply.body));
        co_return std::nullopt;
    }
    const QString wanted = folderName.toLower();
    if (const auto folders = FileAreaFolders(reply.body)) {
        for (const FileAreaFolder& folder : *folders) {
            if (folder.Name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (!folder.Id.isNull())
                co_return folder.Id;
            break;
        }
    }
    auto creating = CreateFolder(folderName);
    QString created = co_await std::move(creating);
    co_return created;
}

QCoro::Task<QString> API::CreateFolder(QString folderName) {
    const nlohmann::ordered_json body{{"folder", {{"name", folderName.toStdString()}}}, {"sequence-number", "1234"}};
    auto sending =
        _newClient.SendJson("POST", _config->FILEAREA_CREATE_FOLDER_URL(), shell::JsonRules::WriteBytes(body), kAcceptJson);
    const HttpReply reply = co_await std::move(sending);
    ThrowUnlessReplied(reply);
    const CloudReports reports = Reports();
    if (reply.status == 200) {
        if (const std::optional<FileAreaFolder> folder = CreatedFolder(reply.body))
            co_return folder->Id;
    } else {
        reports.Report(reply.reason, reports.ResponseAttachment(reply.body));
    }
    const QString failed = QStringLiteral("Something went wrong in creating vault folder");
    reports.Diagnostic(failed);
    throw std::runtime_error((failed + QLatin1Char(' ') + folderName).toStdString());
}

QCoro::Task<std::optional<AddFileMachineStatus>> API::FileAreaAddFile(QString base64Data, qint32 fileSize,
                                                                     QString filename, QString folderName) {
    nlohmann::ordered_json parent = "";
    if (!folderName.isNull()) {
        auto ensuring = EnsureFolderExists(folderName);
        const std::optional<QString> folderId = co_await std::move(ensuring);
        // Nothing lands in the root when the folder asked for cannot be found.
        if (!folderId) {
            AddFileMachineStatus unavailable;
            unavailable.Result = AddFileResult{QStringLiteral("The folder \"%1\" is not available").arg(folderName)};
            co_return unavailable;
        }
        parent = folderId->toStdString();
    }
    const nlohmann::ordered_json body{{"sequence-number", "1"},
                                      {"file",
                                       {{"name", filename.toStdString()},
                                        {"size", std::to_string(fileSize)},
                                        {"file-content", {{"encoding", "base64"}, {"value", base64Data.toStdString()}}},
                                        {"parent-folder", {{"id", parent}}}}}};
    auto sending =
        _newClient.SendJson("POST", _config->FILEAREA_ADD_FILE_URL(), shell::JsonRules::WriteBytes(body), kAcceptJson);
    const HttpReply reply = co_await std::move(sending);
    ThrowUnlessReplied(reply);
    if (reply.status == 200)
        co_return std::nullopt;
    const CloudReports reports = Reports();
    reports.Diagnostic(QString::fromUtf8(reply.body));
    reports.Report(reply.reason, reports.ResponseAttachment(reply.body));
    const auto value = shell::JsonRules::Parse(reply.body);
    std::optional<AddFileMachineStatus> refused = value ? AddFileMachineStatus::FromJson(*value) : std::nullopt;
    if (!refused)
        throw ReplyFormatException(QStringLiteral("The file area's refusal cannot be read"));
    co_return refused;
}

} // namespace cloud
