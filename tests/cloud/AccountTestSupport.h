#pragma once
// The account client against the local cloud with the real keyring, a
// settable UTC clock and settable connectivity: one signed-up account, the
// endpoints pointed at the server through preferences, and a crash reporter
// that records.
#include "CloudTestSupport.h"
#include "SecretService.h"
#include "WaitTask.h"

#include "cloud/account/AccountRecords.h"
#include "cloud/account/Api.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/OfflineService.h"
#include "cloud/connectivity/SettableConnectivitySource.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "cloud/vault/Vault2API.h"
#include "core/IClock.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <qt6keychain/keychain.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using testing_support::Wait;
using StorageKeys = cloud::SecureStorageExtensions;

class SettableClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return std::chrono::milliseconds(msecs.load()); }
    QDateTime utcNow() const override { return QDateTime::fromMSecsSinceEpoch(msecs.load(), Qt::UTC); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override {
        msecs += duration.count();
        co_return;
    }
    qint64 Seconds() const { return msecs.load() / 1000; }
    void Advance(qint64 seconds) { msecs += seconds * 1000; }

    // The server's thread reads it too.
    std::atomic<qint64> msecs{QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch()};
};

// Time-out tests hold a reply; every other request of those tests must still
// finish within this, also on a loaded machine (the server hashes passwords).
inline constexpr std::chrono::milliseconds kShortTimeout{3000};

inline const QString kEmail = QStringLiteral("ada@example.test");
inline const QString kPassword = QStringLiteral("Engine#1843");

class AccountTest : public ::testing::Test {
public:
    void SetUp() override {
        SKIP_WITHOUT_KEYRING();
        qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
        ASSERT_TRUE(folder.isValid());
        cloudtest::ServerOptions options = onBlock();
        if (!serverBlock.isEmpty())
            options.addressBlock = serverBlock;
        server = std::make_unique<cloudtest::CloudTestServer>(options);
        ASSERT_TRUE(server->IsRunning());
        server->Accounts().SetClock([clock = clock] { return clock->Seconds(); });
        ASSERT_TRUE(server->Accounts()
                        .Register(QStringLiteral("Ada"), QStringLiteral("Lovelace"), kEmail, kPassword, kPassword)
                        .isEmpty());
        preferences = std::make_shared<shell::SettingsPreferences>(folder.filePath(QStringLiteral("prefs.ini")));
        PointAt(*server);
        store = std::make_shared<cloud::KeychainSecureStorage>(testing_support::KeyringServiceName("account"));
        offline = std::make_shared<cloud::OfflineService>(store, nullptr, clock);
        i18n = std::make_shared<shell::I18n>(remoteConfig, preferences.get());
        MakeApi();
    }
    void TearDown() override {
        api.reset();
        if (store)
            Wait(store->RemoveAllAsync());
    }

    void PointAt(const cloudtest::CloudTestServer& cloud) {
        using cloudtest::Service;
        const auto set = [this](const char* name, const QString& address) {
            preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(name), address);
        };
        for (const char* prefix : {"LIVE_", "QA_"}) {
            set((QByteArray(prefix) + "LOGIN_API_BASE_URL").constData(), cloud.Origin(Service::Account) + "/api");
            set((QByteArray(prefix) + "LARKSPUR_HUB_BASE_URL").constData(),
                cloud.Origin(Service::Hub) + "/server/rest");
        }
        set("DOWNLOAD_BASE_URL", cloud.Origin(Service::Download));
    }

    void MakeApi(cloud::HttpTimings timings = {}) {
        cloud::ApiServices services;
        services.connectivity = std::make_shared<cloud::AppConnectivityService>(network, nullptr);
        services.session = session;
        services.i18n = i18n;
        services.clock = clock;
        services.crashReporter = &reporter;
        services.timings = timings;
        api = std::make_shared<cloud::API>(store, std::make_shared<cloud::ApiConfig>(preferences, [this] {
                                               return downloadQA;
                                           }),
                                           offline, std::move(services));
    }

    void SetOnline(bool online) {
        network->Set(online ? cloud::NetworkAccess::Internet : cloud::NetworkAccess::None, online ? 1 : 0);
    }

    std::optional<QString> Stored(const QString& key) { return Wait(store->GetAsync(key)); }
    void Store(const QString& key, const QString& value) { Wait(store->SetAsync(key, value)); }

    bool SignIn() { return Wait(api->Login(kEmail, kPassword)); }

    // Requests of one service and path (as sent, query included), in order.
    std::vector<cloudtest::LoggedRequest> Sent(cloudtest::Service service, const QString& path) const {
        std::vector<cloudtest::LoggedRequest> found;
        for (auto& request : server->Requests(service)) {
            if (request.target.section(QLatin1Char('?'), 0, 0).compare(path, Qt::CaseInsensitive) == 0)
                found.push_back(std::move(request));
        }
        return found;
    }

    // A fault on one path, taken `times` times.
    void Fault(cloudtest::Service service, const QString& path, const std::function<void(cloudtest::FaultScript&)>& set,
               int times = 1) {
        cloudtest::FaultScript script;
        script.service = service;
        script.path = path;
        script.times = times;
        set(script);
        server->Script(script);
    }

    // Whether a request on a client over the shared session would carry a session header.
    bool AnyClientSendsAToken() const {
        for (const auto headers : {cloud::SessionHeaders::Authorization, cloud::SessionHeaders::SessionToken,
                                   cloud::SessionHeaders::Both}) {
            ClientSet set;
            set.session = session;
            if (!set.make(headers).DefaultHeaders().isEmpty())
                return true;
        }
        return !api->SessionToken().isEmpty();
    }

    // What the vault and library clients get in these tests: this session, the
    // recording reporter and a short timeout unless told otherwise.
    cloud::RestClientServices VaultAndLibraryServices(std::chrono::milliseconds timeout = kShortTimeout) {
        cloud::RestClientServices services;
        services.session = session;
        services.crashReporter = &reporter;
        services.timings.VaultAndLibrary = timeout;
        return services;
    }

    // The start of a vault or library test's SetUp: the account fixture, then the
    // clients' addresses on the local cloud. False when the test is skipped.
    bool SetUpVaultAndLibrary() {
        AccountTest::SetUp();
        if (IsSkipped())
            return false;
        PointVaultAndLibraryAt(*server);
        return true;
    }

    // The vault and library clients' addresses pointed at the local cloud.
    void PointVaultAndLibraryAt(const cloudtest::CloudTestServer& cloud) {
        using cloudtest::Service;
        for (const char* prefix : {"LIVE_", "QA_"}) {
            const auto set = [&](const char* name, Service service, const char* path) {
                preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                                     QLatin1String(name),
                                 cloud.Origin(service) + QLatin1String(path));
            };
            set("VAULT_BASE_URL", Service::Vault, "/api/v1/");
            set("LIBRARY_BASE_URL_V1", Service::Library, "/api/");
            set("LIBRARY_BASE_URL_V2", Service::Library, "/api/v2/");
        }
    }

    // A keyring item under the store's name that is not the store's own: reads fail.
    void BreakKeyringItem() {
        QKeychain::WritePasswordJob job(store->ServiceName());
        job.setAutoDelete(false);
        job.setKey(cloud::KeychainSecureStorage::ItemKey);
        job.setTextData(QStringLiteral("not a JSON object"));
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
        ASSERT_EQ(job.error(), QKeychain::NoError);
    }

    static inline const QString kLogin = QStringLiteral("/api/Account/Login");
    static inline const QString kRegister = QStringLiteral("/api/Account/Register");
    static inline const QString kRenew = QStringLiteral("/api/account/RenewToken");
    static inline const QString kCurrentUser = QStringLiteral("/api/User/CurrentUser");
    static inline const QString kRegisterPush = QStringLiteral("/server/rest/device/registerPushid");
    static inline const QString kUnregisterPush = QStringLiteral("/server/rest/device/unregisterPushid");

    QTemporaryDir folder;
    // The loopback block of the local cloud; the shared one when empty.
    QString serverBlock;
    std::unique_ptr<cloudtest::CloudTestServer> server;
    std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
    std::shared_ptr<cloud::SettableConnectivitySource> network =
        std::make_shared<cloud::SettableConnectivitySource>();
    std::shared_ptr<shell::SettingsPreferences> preferences;
    std::shared_ptr<cloud::KeychainSecureStorage> store;
    std::shared_ptr<cloud::OfflineService> offline;
    shell::RemoteConfigStatic remoteConfig;
    std::shared_ptr<shell::I18n> i18n;
    std::shared_ptr<cloud::SessionTokenHolder> session = std::make_shared<cloud::SessionTokenHolder>();
    RecordingCrashReporter reporter;
    bool downloadQA = false;
    std::shared_ptr<cloud::API> api;
};

// Signed in before each test, with the server's log cleared after.
class SignedInTest : public AccountTest {
public:
    void SetUp() override {
        AccountTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(SignIn());
        server->ClearLog();
    }
};

} // namespace
