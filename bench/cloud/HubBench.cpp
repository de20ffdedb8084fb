// The cloud message channel at its real pacing against the local hub (it runs
// itself under scripts/with-keyring): how often an idle channel's thread wakes, how
// long a posted design takes to reach a hooked observer, and the memory a
// 10 MB design costs on its way in (received, parsed and decoded).
#include "CloudTestServer.h"
#include "PeakMemory.h"
#include "cloud/account/Api.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/http/CloudHttpClient.h"
#include "cloud/http/CloudHttpHandler.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/messages/LarkspurMessageHandler.h"
#include "cloud/messages/LarkspurMessageReceiver.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "core/SystemClock.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QMutex>
#include <QTemporaryDir>
#include <QTimer>

#include "NeedsKeyring.h"
#include "Waits.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>

using namespace cloudtest;

namespace {

const QString kEmail = QStringLiteral("hub-bench@example.test");
const QString kPassword = QStringLiteral("bench-Pass#1");

template <class T>
std::optional<T> finish(QCoro::Task<T> task) {
    QEventLoop loop;
    std::optional<T> result;
    bool done = false;
    auto run = [](QCoro::Task<T> t, std::optional<T>* r, bool* d, QEventLoop* l) -> QCoro::Task<> {
        try {
            *r = co_await std::move(t);
        } catch (...) {
        }
        *d = true;
        l->quit();
    };
    auto running = run(std::move(task), &result, &done, &loop);
    if (!done)
        benchsupport::Exec(loop, "a hub request");
    return result;
}

void Pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump(5);
    }
    return true;
}

// The channel thread's context switches so far (each is a wake-up of an idle thread).
qint64 ChannelThreadSwitches() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("LarkspurMessage"))
            continue;
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        status.open(QIODevice::ReadOnly);
        qint64 switches = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.split(':').last().trimmed().toLongLong();
        }
        return switches;
    }
    return -1;
}

struct Hub {
    QTemporaryDir folder;
    CloudTestServer server{[] {
        ServerOptions options;
        options.addressBlock = QStringLiteral("127.9.211");
        return options;
    }()};
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(folder.filePath(QStringLiteral("prefs.ini")));
    std::shared_ptr<cloud::SessionTokenHolder> session = std::make_shared<cloud::SessionTokenHolder>();
    std::shared_ptr<cloud::KeychainSecureStorage> store = std::make_shared<cloud::KeychainSecureStorage>(
        QStringLiteral("stitchwork-bench-hub-%1").arg(QCoreApplication::applicationPid()));
    std::shared_ptr<cloud::API> api;
    std::unique_ptr<cloud::LarkspurMessageReceiver> receiver;

    Hub() {
        server.Accounts().Register(QStringLiteral("B"), QStringLiteral("M"), kEmail, kPassword, kPassword);
        preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QStringLiteral("LIVE_LARKSPUR_HUB_BASE_URL"),
                         server.Origin(Service::Hub) + QStringLiteral("/server/rest"));
        cloud::ApiServices services;
        services.session = session;
        services.clock = core::SystemClock::shared();
        api = std::make_shared<cloud::API>(store, std::make_shared<cloud::ApiConfig>(preferences), nullptr,
                                           std::move(services));
        if (const auto issued = server.Accounts().Login(kEmail, kPassword))
            session->SetToken(issued->token);
        receiver = std::make_unique<cloud::LarkspurMessageReceiver>(store, api,
                                                                    std::make_shared<cloud::ApiConfig>(preferences));
    }
    ~Hub() {
        receiver.reset();
        finish([](std::shared_ptr<cloud::KeychainSecureStorage> s) -> QCoro::Task<bool> {
            co_await s->RemoveAllAsync();
            co_return true;
        }(store));
    }
    bool Ready() { return server.IsRunning() && finish(receiver->GetMeUuid()).has_value(); }

    // Posts a message to this application's own client, as another client of the account would.
    bool Post(const QByteArray& message) {
        cloud::CloudHttpClient client(std::make_shared<cloud::CloudHttpHandler>(), session,
                                      cloud::SessionHeaders::SessionToken, std::chrono::seconds(60));
        const QString address =
            server.Origin(Service::Hub) + QStringLiteral("/server/rest/messages/") + *finish(receiver->GetMeUuid());
        const auto reply = finish(client.SendJson("POST", address, message));
        return reply && reply->IsStatus(200);
    }
};

// The process's whole path for one design: channel, dispatch, decoding. Run first: it reads the peak.
void BM_TenMegabyteDesignMemory(benchmark::State& state) {
    Hub hub;
    if (!hub.Ready()) {
        state.SkipWithError("no keyring or no local cloud (run under scripts/with-keyring)");
        return;
    }
    QObject page;
    std::atomic<qsizetype> decoded{0};
    hub.receiver->HookObserver(&page, {cloud::LarkspurDataType::kyx}, QStringLiteral("pagefiles"),
                               [&](QPointer<QObject>, QString id, cloud::LarkspurParameters parameters, QString) -> QCoro::Task<> {
                                   decoded = cloud::LarkspurMessages::ParseAsKyx(id, parameters).data.size();
                                   co_return;
                               });
    const QByteArray design(10 * 1024 * 1024, 'k');
    const QByteArray message = R"({"id":"load-embedded-design","senderId":"b","senderName":"b","parameters":[)"
                               R"({"key":"crafting-filename","value":"big.kyx"},{"key":"kyx-data-in-base64","value":")" +
                               design.toBase64() + R"("}]})";
    double rise = 0;
    for (auto _ : state) {
        decoded = 0;
        const double before = benchsupport::ResidentMiB();
        if (!hub.Post(message) || !PumpUntil([&] { return decoded.load() == design.size(); }, 60000)) {
            state.SkipWithError("the design did not arrive");
            return;
        }
        rise = std::max(rise, benchsupport::PeakResidentMiB() - before);
    }
    state.counters["peak_rise_MiB"] = rise;
}
BENCHMARK(BM_TenMegabyteDesignMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleChannelWakeupsPerSecond(benchmark::State& state) {
    Hub hub;
    Pump(1000);
    double perSecond = 0;
    for (auto _ : state) {
        const qint64 before = ChannelThreadSwitches();
        Pump(5000);
        const qint64 after = ChannelThreadSwitches();
        if (before < 0) {
            state.SkipWithError("no channel thread");
            return;
        }
        perSecond = double(after - before) / 5.0;
    }
    state.counters["wakeups_per_s"] = perSecond;
}
BENCHMARK(BM_IdleChannelWakeupsPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// A design posted at a random moment of the loop's cycle until the observer has it.
void BM_PostedDesignToCallback(benchmark::State& state) {
    Hub hub;
    if (!hub.Ready()) {
        state.SkipWithError("no keyring or no local cloud (run under scripts/with-keyring)");
        return;
    }
    QObject page;
    std::atomic<qint64> arrivedNs{0};
    hub.receiver->HookObserver(&page, {cloud::LarkspurDataType::kyx}, QStringLiteral("pagefiles"),
                               [&](QPointer<QObject>, QString, cloud::LarkspurParameters, QString) -> QCoro::Task<> {
                                   arrivedNs = std::chrono::steady_clock::now().time_since_epoch().count();
                                   co_return;
                               });
    Pump(1000);
    std::mt19937 random(7);
    double worst = 0;
    for (auto _ : state) {
        Pump(std::uniform_int_distribution<int>(0, 6000)(random));
        arrivedNs = 0;
        const auto posted = std::chrono::steady_clock::now();
        if (!hub.Post(R"({"id":"load-embedded-design","senderId":"b","senderName":"b","parameters":[]})") ||
            !PumpUntil([&] { return arrivedNs.load() != 0; }, 20000)) {
            state.SkipWithError("the message did not arrive");
            return;
        }
        const double ms = double(arrivedNs.load() - posted.time_since_epoch().count()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PostedDesignToCallback)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
