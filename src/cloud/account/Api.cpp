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
#include "shell/crash/ICrashReporter.h"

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
            const QString body = QString::fromUtf8(reply.body.left(MaxBodyInMessage));
            throw HttpRequestException(QStringLiteral("%1: %2").arg(statusName(reply.status), body));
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
// The hub operations come with the hub client.

QCoro::Task<std::vector<MachineDescription>> API::GetMachinesAsync() {
    throw NotImplementedException("GetMachinesAsync is not available yet");
    co_return {};
}

QCoro::Task<MachineStatus> API::GetMachineStatus(MachineDescription) {
    throw NotImplementedException("GetMachineStatus is not available yet");
    co_return {};
}

QCoro::Task<> API::SendMachineMessageAsync(QString, QString, MachineDescription, std::vector<MachineMessageParameter>) {
    throw NotImplementedException("SendMachineMessageAsync is not available yet");
    co_return;
}

QCoro::Task<std::optional<AddFileMachineStatus>> API::FileAreaAddFile(QString, qint32, QString, QString) {
    throw NotImplementedException("FileAreaAddFile is not available yet");
    co_return std::nullopt;
}

} // namespace cloud
