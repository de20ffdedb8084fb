// The crafting home page's arrival (unit check, recent files, the start of a
// vault synchronisation of 50 recent projects against the local cloud in this
// process): the longest stall of the UI thread, seen by a 1 ms heartbeat
// timer until the synchronisation has ended. And the busy wrapper's delay
// above its 250 ms pause. The vault client's store is the keyring: the program
// runs itself inside scripts/with-keyring.
#include "CloudTestServer.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/SettableConnectivitySource.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/sync/VaultSynchronizeService.h"
#include "cloud/vault/Vault2API.h"
#include "core/SystemClock.h"
#include "pages/home/CraftingMachineHomePageViewModel.h"
#include "shell/events/EventAggregator.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "NeedsKeyring.h"
#include "Waits.h"

#include <benchmark/benchmark.h>

namespace {

const QString Email = QStringLiteral("ada@example.test");
const QString Password = QStringLiteral("Engine#1843");
const QByteArray Kyx = "<kyx version=\"1.0\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\" "
                       "xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" "
                       "stroke=\"#000000\" stroke-width=\"1\" material-color=\"#ffffff\" d=\"M10 10 L90 10 L90 90 Z\" /></kyx>";

cloudtest::ServerOptions LocalCloud() {
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.231");
    return options;
}

// The longest gap between two ticks of a 1 ms timer, less the period.
class Heartbeat {
public:
    Heartbeat() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_clock.start();
        m_timer.start();
    }
    double LongestStallMs() const { return std::max<double>(0, double(m_longest) - 1); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void BM_HomePageArrival(benchmark::State& state) {
    cloudtest::CloudTestServer server(LocalCloud());
    server.Accounts().Register("Ada", "Lovelace", Email, Password, Password);
    auto session = std::make_shared<cloud::SessionTokenHolder>();
    session->SetToken(server.Accounts().Login(Email, Password).value().token);

    QTemporaryDir dir;
    auto preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
    preferences->Set(QStringLiteral("DefaultDefined"), true);
    for (const char* prefix : {"LIVE_", "QA_"})
        preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                             QLatin1String("VAULT_BASE_URL"),
                         server.Origin(cloudtest::Service::Vault) + "/api/v1/");
    cloud::RecentFilesContext storeContext;
    storeContext.rootFolder = dir.filePath(QStringLiteral("store"));
    storeContext.clock = std::make_shared<core::SystemClock>();
    auto recent = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, storeContext);
    cloud::RestClientServices rest;
    rest.session = session;
    auto vault = std::make_shared<cloud::Vault2API>(std::make_shared<cloud::KeychainSecureStorage>("home-page-bench"),
                                                    std::make_shared<cloud::VaultApiSetup>(preferences),
                                                    std::move(rest));
    cloud::VaultSynchronizeContext syncContext;
    syncContext.session = session;
    auto aggregator = std::make_shared<shell::EventAggregator>();
    auto synchronizer = std::make_shared<cloud::VaultSynchronizeService>(recent, vault, aggregator, syncContext);

    editor::CraftingMachineHomePageServices services;
    services.Preferences = preferences;
    services.RecentFiles = recent;
    services.Synchronizer = synchronizer;
    services.Connectivity = std::make_shared<cloud::AppConnectivityService>(
        std::make_shared<cloud::SettableConnectivitySource>(), aggregator);
    const QString recentFolder = QDir(storeContext.rootFolder).filePath(QStringLiteral("ready-to-sync"));

    double stall = 0;
    double call = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir().mkpath(recentFolder);
        for (int i = 0; i < 50; ++i) {
            QFile file(QDir(recentFolder).filePath(cloud::ProjectStoreFolder::NewProjectId() + ".kyx"));
            file.open(QIODevice::WriteOnly);
            file.write(Kyx);
        }
        editor::CraftingMachineHomePageViewModel page(services);
        state.ResumeTiming();
        Heartbeat heartbeat;
        QElapsedTimer arrival;
        arrival.start();
        page.OnNavigatedTo({});
        call = std::max(call, double(arrival.nsecsElapsed()) / 1e6);
        if (!benchsupport::WaitUntil([&] { return page.HasSynchronizedVault(); }, 30000)) {
            state.SkipWithError("the synchronisation did not end");
            return;
        }
        stall = std::max(stall, heartbeat.LongestStallMs());
    }
    state.counters["longest_ui_stall_ms"] = stall;
    // The arrival's own synchronous part (unit check, recent files, the run's start).
    state.counters["arrival_call_ms"] = call;
}
BENCHMARK(BM_HomePageArrival)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the call to the wrapped task's start, less the 250 ms pause.
void BM_BusyWrapperOverhead(benchmark::State& state) {
    editor::CraftingMachineHomePageViewModel page(editor::CraftingMachineHomePageServices{});
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 startedAfter = -1;
        bool returned = false;
        page.ShowSpinnerAndRunTask([&]() -> QCoro::Task<QVariant> {
                startedAfter = clock.nsecsElapsed();
                co_return QVariant();
            })
            .then([&] { returned = true; });
        if (!benchsupport::WaitUntil([&] { return returned && !page.LoadingCanvasPage(); }, 10000, 1)) {
            state.SkipWithError("the wrapped task did not end within 10 s");
            break;
        }
        const double overhead = double(startedAfter) / 1e6 - editor::CraftingMachineHomePageViewModel::SpinnerDelayMs;
        state.SetIterationTime(overhead / 1000.0);
        worst = std::max(worst, overhead);
    }
    state.counters["worst_overhead_ms"] = worst;
}
BENCHMARK(BM_BusyWrapperOverhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
