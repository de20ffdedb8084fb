// Cold start of the real executable to the loading page's first frame, to the
// intro's on a fresh profile (held to a share of Inkscape's start) and, with a
// saved session on the local cloud, to the first routed page's; a push and pop
// of a cached page in an offscreen window.
#include "app/AppNavigationTable.h"
#include "Waits.h"
#include "CloudTestServer.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/Analytics.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <optional>

#include "ChildProcess.h"
#include "NeedsKeyring.h"
#include "TestPaths.h"

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

// From main() to the first frame that shows the loading page, as the program
// itself measures it; the counter is the process's whole wall time. The
// program runs on the benchmark's platform: offscreen unless a display is named.
void BM_ColdStartToLoadingPage(benchmark::State& state) {
    static const QRegularExpression firstFrame(QStringLiteral("first frame after (\\d+) ms"));
    double sinceMain = 0;
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("STITCHWORK_EXIT_WHEN_SHOWN", "1");
        process.setProcessEnvironment(env);
        benchsupport::TieToThisProcess(process);
        process.start(benchsupport::StartedProgram(), {});
        if (!process.waitForFinished(30000)) {
            state.SkipWithError("stitchwork did not finish");
            return;
        }
        const auto match = firstFrame.match(QString::fromUtf8(process.readAllStandardOutput()));
        if (!match.hasMatch()) {
            state.SkipWithError("no first frame reported");
            return;
        }
        sinceMain = match.captured(1).toDouble();
        state.SetIterationTime(sinceMain / 1000.0);
    }
    state.counters["main_to_first_frame_ms"] = sinceMain;
}
BENCHMARK(BM_ColdStartToLoadingPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The local cloud of the routed starts, with one account, and the endpoints
// file that points the program at it.
struct StartCloud {
    StartCloud() : server([] {
          cloudtest::ServerOptions options;
          options.addressBlock = QStringLiteral("127.9.189");
          return options;
      }()) {
        running = server.IsRunning() && server.Accounts().Register("Ada", "Lovelace", email, password, password).isEmpty() &&
                  server.WriteEndpointsFile(endpoints);
    }
    cloudtest::CloudTestServer server;
    const QString email = QStringLiteral("ada@example.test");
    const QString password = QStringLiteral("Engine#1843");
    QTemporaryDir dir;
    const QString endpoints = dir.filePath(QStringLiteral("endpoints.json"));
    bool running = false;
};

// The environment of one start: stops when `page` first shows, on the local
// cloud, in a profile of its own (no preferences, projects or crash logs of
// the user's).
QProcessEnvironment StartEnvironment(const QString& page, const QString& endpoints, const QTemporaryDir& profile) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("STITCHWORK_EXIT_WHEN_SHOWN", page);
    env.insert("STITCHWORK_CLOUD_ENDPOINTS", endpoints);
    env.insert("XDG_CONFIG_HOME", profile.filePath("config"));
    env.insert("XDG_DATA_HOME", profile.filePath("data"));
    return env;
}

// One whole start timed by first-window from its exec: when its line (or,
// without one, its first drawn window) came, in ms; none if neither did.
std::optional<double> FirstWindow(const QStringList& command, const QProcessEnvironment& env, const char* line = nullptr,
                                  QString* written = nullptr) {
#ifdef STITCHWORK_FIRST_WINDOW
    static const QRegularExpression times(QStringLiteral("drawn (-?[\\d.]+)(?: line (-?[\\d.]+))?"));
    QStringList arguments;
    if (line)
        arguments << QStringLiteral("--line") << QString::fromLatin1(line);
    arguments << command;
    QProcess process;
    process.setProcessEnvironment(env);
    benchsupport::TieToThisProcess(process);
    process.start(QStringLiteral(STITCHWORK_FIRST_WINDOW), arguments);
    if (!process.waitForFinished(60000))
        return std::nullopt;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (written)
        *written = out;
    const auto match = times.match(out);
    if (process.exitCode() != 0 || !match.hasMatch())
        return std::nullopt;
    return (line ? match.captured(2) : match.captured(1)).toDouble();
#else
    Q_UNUSED(command);
    Q_UNUSED(env);
    Q_UNUSED(line);
    Q_UNUSED(written);
    return std::nullopt;
#endif
}

// From main() to the first frame of the intro, the first routed page of a start
// on a fresh profile without a saved session (the update check answered by the
// local cloud), and the whole process's time from its exec. The limit is 0.3 x
// a bare Inkscape start on the same machine to its first drawn window, timed
// between our starts where Inkscape, a display and first-window are there;
// elsewhere STITCHWORK_PEER_START_MS or the last figure measured here. On a
// display: QT_QPA_PLATFORM=xcb.
void BM_ColdStartToIntroPage(benchmark::State& state) {
    static const QRegularExpression firstFrame(QStringLiteral("page AppIntroPage, first frame after (\\d+) ms"));
    constexpr double share = 0.3;
    StartCloud cloud;
    if (!cloud.running) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    // No saved session: the start routes to the intro.
    cloud::KeychainSecureStorage keyring(QStringLiteral("Stitchwork"));
    benchsupport::Await(keyring.RemoveAllAsync(), "RemoveAllAsync");
    const QString inkscape = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
    // The benchmark's platform is the program's: a display when it is xcb.
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") && qgetenv("QT_QPA_PLATFORM").startsWith("xcb");
    double sinceMain = 0, wholeProcess = 0, peer = qEnvironmentVariableIntValue("STITCHWORK_PEER_START_MS");
    if (peer <= 0)
        peer = 575;
    for (auto _ : state) {
        QTemporaryDir profile;
        const QProcessEnvironment env = StartEnvironment(QStringLiteral("AppIntroPage"), cloud.endpoints, profile);
        QString written;
        std::optional<double> whole;
        if (display)
            whole = FirstWindow({benchsupport::StartedProgram()}, env, "first frame after", &written);
        if (!whole) {
            QProcess process;
            process.setProcessEnvironment(env);
            benchsupport::TieToThisProcess(process);
            QElapsedTimer sinceStart;
            sinceStart.start();
            process.start(benchsupport::StartedProgram(), {});
            while (!written.contains(QLatin1String("first frame after")) && process.waitForReadyRead(30000))
                written += QString::fromUtf8(process.readAllStandardOutput());
            whole = static_cast<double>(sinceStart.elapsed());
            process.waitForFinished(30000);
        }
        const auto match = firstFrame.match(written);
        if (!match.hasMatch()) {
            state.SkipWithError("no first frame of the intro reported");
            break;
        }
        sinceMain = match.captured(1).toDouble();
        wholeProcess = *whole;
        state.SetIterationTime(sinceMain / 1000.0);
        // Inkscape's start, right after ours, on a fresh profile of its own.
        if (display && !inkscape.isEmpty()) {
            QTemporaryDir peerProfile;
            QProcessEnvironment peerEnv = QProcessEnvironment::systemEnvironment();
            peerEnv.insert("XDG_CONFIG_HOME", peerProfile.filePath("config"));
            peerEnv.insert("XDG_DATA_HOME", peerProfile.filePath("data"));
            if (const auto drawn = FirstWindow({inkscape}, peerEnv))
                peer = *drawn;
        }
    }
    state.counters["main_to_intro_ms"] = sinceMain;
    state.counters["process_to_intro_ms"] = wholeProcess;
    state.counters["inkscape_ms"] = peer;
    state.counters["limit_ms"] = share * peer;
    state.counters["main_share_of_inkscape"] = sinceMain / peer;
    state.counters["process_share_of_inkscape"] = wholeProcess / peer;
}
// One start (and one of Inkscape's) a repetition: the report gives their median.
BENCHMARK(BM_ColdStartToIntroPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// From main() to the first frame of the crafting home page, which the start-up
// routine reaches with a saved session verified by the local cloud. It writes
// the application's keyring item: the program runs itself inside
// scripts/with-keyring's private keyring.
void BM_ColdStartToRoutedPage(benchmark::State& state) {
    static const QRegularExpression firstFrame(QStringLiteral("page CraftingMachineHomePage, first frame after (\\d+) ms"));
    StartCloud cloud;
    if (!cloud.running) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    cloud::KeychainSecureStorage keyring(QStringLiteral("Stitchwork"));
    benchsupport::Await(keyring.SetAsync(cloud::SecureStorageExtensions::SessionToken,
                                    cloud.server.Accounts().Login(cloud.email, cloud.password)->token), "SetAsync");
    double sinceMain = 0;
    for (auto _ : state) {
        QTemporaryDir profile;
        QProcess process;
        process.setProcessEnvironment(StartEnvironment(QStringLiteral("CraftingMachineHomePage"), cloud.endpoints, profile));
        benchsupport::TieToThisProcess(process);
        process.start(benchsupport::StartedProgram(), {});
        if (!process.waitForFinished(60000)) {
            state.SkipWithError("stitchwork did not reach the home page");
            break;
        }
        const auto match = firstFrame.match(QString::fromUtf8(process.readAllStandardOutput()));
        if (!match.hasMatch()) {
            state.SkipWithError("no first frame of the home page reported");
            break;
        }
        sinceMain = match.captured(1).toDouble();
        state.SetIterationTime(sinceMain / 1000.0);
    }
    benchsupport::Await(keyring.RemoveAllAsync(), "RemoveAllAsync");
    state.counters["main_to_routed_page_ms"] = sinceMain;
}
// One start a repetition: the report gives their median.
BENCHMARK(BM_ColdStartToRoutedPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
void BM_PushAndPopCachedPage(benchmark::State& state) {
    static const bool once = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(once);
    shell::ServiceRegistry registry;
    registry.addSingleton<shell::IAnalytics, shell::Analytics>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::Analytics>(); });
    const shell::NavigationTable table = app::MakeNavigationTable();
    shell::ColorResources colors;
    shell::ThemeColorSets::Load(colors);
    shell::ThemeBridge theme(colors);
    const shell::RemoteConfigStatic config;
    // The intro takes the texts from the container; the loading page would start routing.
    const auto i18n = std::make_shared<shell::I18n>(config, nullptr);
    registry.addInstance<shell::II18n>(i18n);
    shell::LocalisationBridge texts(*i18n);
    QQmlEngine engine;
    shell::SetUpEngine(engine, theme, texts);
    QQuickWindow window;
    window.resize(1280, 800);
    shell::WindowServices services(registry, table, engine, window);
    auto& navigation = services.Navigation();
    // Each navigation completes before the next starts, as a user's would.
    if (!benchsupport::Await(navigation.NavigateAsync("/NavigationPage/AppIntroPage"), "NavigateAsync").Success) {
        state.SkipWithError("the intro was not shown");
        return;
    }
    for (auto _ : state) {
        const bool pushed = benchsupport::Await(navigation.NavigateAsync("AppIntroPage"), "NavigateAsync").Success;
        const bool popped = benchsupport::Await(navigation.GoBackAsync(), "GoBackAsync").Success;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!pushed || !popped) {
            state.SkipWithError("a push or pop failed");
            return;
        }
    }
    if (navigation.Names(shell::NavigationService::Layer::Main).size() != 1)
        state.SkipWithError("the stack did not return to one page");
}
BENCHMARK(BM_PushAndPopCachedPage)->Unit(benchmark::kMicrosecond);

} // namespace
