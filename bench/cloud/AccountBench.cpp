// The account client's start-up path against the local cloud and the real
// keyring (it runs itself under scripts/with-keyring): loading the saved token,
// verifying the saved sign-in (one HTTP call plus the keyring round trips)
// and judging the token's age (keyring only while the token is valid).
#include "CloudTestServer.h"
#include "cloud/account/Api.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/OfflineService.h"
#include "cloud/connectivity/SettableConnectivitySource.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "core/SystemClock.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include "NeedsKeyring.h"
#include "Waits.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace cloudtest;

namespace {

const QString kEmail = QStringLiteral("bench@example.test");
const QString kPassword = QStringLiteral("bench-Pass#1");

// Runs a task in a local event loop; false when it failed.
template <class T>
bool finish(QCoro::Task<T> task) {
    QEventLoop loop;
    bool ok = false;
    bool done = false;
    auto run = [](QCoro::Task<T> t, bool* ok, bool* done, QEventLoop* loop) -> QCoro::Task<> {
        try {
            co_await std::move(t);
            *ok = true;
        } catch (...) {
        }
        *done = true;
        loop->quit();
    };
    auto running = run(std::move(task), &ok, &done, &loop);
    if (!done)
        benchsupport::Exec(loop, "an account request");
    return ok;
}

struct SignedIn {
    QTemporaryDir folder;
    CloudTestServer server;
    std::shared_ptr<shell::SettingsPreferences> preferences;
    std::shared_ptr<cloud::KeychainSecureStorage> store;
    shell::RemoteConfigStatic remoteConfig;
    std::shared_ptr<shell::I18n> i18n;
    std::shared_ptr<cloud::API> api;

    SignedIn() : server([] {
        ServerOptions options;
        options.addressBlock = QStringLiteral("127.9.210");
        return options;
    }()) {
        server.Accounts().Register(QStringLiteral("B"), QStringLiteral("M"), kEmail, kPassword, kPassword);
        preferences = std::make_shared<shell::SettingsPreferences>(folder.filePath(QStringLiteral("prefs.ini")));
        const auto set = [this](const QString& name, const QString& address) {
            preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + name, address);
        };
        set(QStringLiteral("LIVE_LOGIN_API_BASE_URL"), server.Origin(Service::Account) + QStringLiteral("/api"));
        set(QStringLiteral("LIVE_LARKSPUR_HUB_BASE_URL"), server.Origin(Service::Hub) + QStringLiteral("/server/rest"));
        store = std::make_shared<cloud::KeychainSecureStorage>(
            QStringLiteral("stitchwork-bench-account-%1").arg(QCoreApplication::applicationPid()));
        i18n = std::make_shared<shell::I18n>(remoteConfig, preferences.get());
        api = MakeApi(store);
    }
    // A client as the application makes it at start-up, over the given store.
    std::shared_ptr<cloud::API> MakeApi(std::shared_ptr<cloud::KeychainSecureStorage> secureStorage) {
        cloud::ApiServices services;
        services.connectivity = std::make_shared<cloud::AppConnectivityService>(
            std::make_shared<cloud::SettableConnectivitySource>(), nullptr);
        services.session = std::make_shared<cloud::SessionTokenHolder>();
        services.i18n = i18n;
        services.clock = core::SystemClock::shared();
        auto offline = std::make_shared<cloud::OfflineService>(secureStorage, nullptr, services.clock);
        return std::make_shared<cloud::API>(secureStorage, std::make_shared<cloud::ApiConfig>(preferences),
                                            std::move(offline), std::move(services));
    }
    ~SignedIn() { finish(store->RemoveAllAsync()); }
    bool Ready() { return server.IsRunning() && finish(api->Login(kEmail, kPassword)); }
};

void Measure(benchmark::State& state, const std::function<QCoro::Task<>(cloud::API&)>& step) {
    SignedIn cloud;
    if (!cloud.Ready()) {
        state.SkipWithError("no keyring or no local cloud (run under scripts/with-keyring)");
        return;
    }
    for (auto _ : state) {
        if (!finish(step(*cloud.api)))
            state.SkipWithError("the step failed");
    }
}

void BM_InitializeAsync(benchmark::State& state) {
    Measure(state, [](cloud::API& api) { return api.InitializeAsync(); });
}
BENCHMARK(BM_InitializeAsync)->Unit(benchmark::kMicrosecond);

void BM_VerifyLogin(benchmark::State& state) {
    Measure(state, [](cloud::API& api) -> QCoro::Task<> {
        auto verifying = api.VerifyLogin();
        const bool verified = co_await std::move(verifying);
        if (!verified)
            throw std::runtime_error("not verified");
    });
}
BENCHMARK(BM_VerifyLogin)->Unit(benchmark::kMicrosecond);

void BM_CheckIfSessionTokenIsOld(benchmark::State& state) {
    Measure(state, [](cloud::API& api) { return api.CheckIfSessionTokenIsOld(); });
}
BENCHMARK(BM_CheckIfSessionTokenIsOld)->Unit(benchmark::kMicrosecond);

// What the loading page runs in a row.
QCoro::Task<> startUp(cloud::API& api) {
    auto loading = api.InitializeAsync();
    co_await std::move(loading);
    auto verifying = api.VerifyLogin();
    const bool verified = co_await std::move(verifying);
    if (!verified)
        throw std::runtime_error("not verified");
    auto checking = api.CheckIfSessionTokenIsOld();
    co_await std::move(checking);
}

void BM_StartUpPath(benchmark::State& state) {
    Measure(state, [](cloud::API& api) { return startUp(api); });
}
BENCHMARK(BM_StartUpPath)->Unit(benchmark::kMicrosecond);

// The same as a new process runs it: a fresh store reads the keyring item once.
void BM_StartUpPathColdStore(benchmark::State& state) {
    SignedIn cloud;
    if (!cloud.Ready()) {
        state.SkipWithError("no keyring or no local cloud (run under scripts/with-keyring)");
        return;
    }
    for (auto _ : state) {
        auto api = cloud.MakeApi(std::make_shared<cloud::KeychainSecureStorage>(cloud.store->ServiceName()));
        if (!finish(startUp(*api)))
            state.SkipWithError("the start-up path failed");
    }
}
BENCHMARK(BM_StartUpPathColdStore)->Unit(benchmark::kMicrosecond);

} // namespace
