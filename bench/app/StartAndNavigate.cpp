// Cold start of the real executable to the loading page's first frame and,
// with a saved session on the local cloud, to the first routed page's; a push
// and pop of a cached page in an offscreen window.
#include "app/AppNavigationTable.h"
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
#include <QTemporaryDir>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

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
        process.start(testing_support::ProgramPath("stitchwork"), {});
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

// From main() to the first frame of the crafting home page, which the start-up
// routine reaches with a saved session verified by the local cloud. It writes
// the application's keyring item: the program runs itself inside
// scripts/with-keyring's private keyring.
void BM_ColdStartToRoutedPage(benchmark::State& state) {
    static const QRegularExpression firstFrame(QStringLiteral("page CraftingMachineHomePage, first frame after (\\d+) ms"));
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.189");
    cloudtest::CloudTestServer server(options);
    const QString email = QStringLiteral("ada@example.test");
    const QString password = QStringLiteral("Engine#1843");
    QTemporaryDir dir;
    const QString endpoints = dir.filePath(QStringLiteral("endpoints.json"));
    if (!server.IsRunning() || !server.Accounts().Register("Ada", "Lovelace", email, password, password).isEmpty() ||
        !server.WriteEndpointsFile(endpoints)) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    cloud::KeychainSecureStorage keyring(QStringLiteral("Stitchwork"));
    QCoro::waitFor(keyring.SetAsync(cloud::SecureStorageExtensions::SessionToken, server.Accounts().Login(email, password)->token));
    double sinceMain = 0;
    for (auto _ : state) {
        QTemporaryDir profile;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("STITCHWORK_EXIT_WHEN_SHOWN", "CraftingMachineHomePage");
        env.insert("STITCHWORK_CLOUD_ENDPOINTS", endpoints);
        // A profile of its own: no preferences, projects or crash logs of the user's.
        env.insert("XDG_CONFIG_HOME", profile.filePath("config"));
        env.insert("XDG_DATA_HOME", profile.filePath("data"));
        process.setProcessEnvironment(env);
        benchsupport::TieToThisProcess(process);
        process.start(testing_support::ProgramPath("stitchwork"), {});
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
    QCoro::waitFor(keyring.RemoveAllAsync());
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
    if (!QCoro::waitFor(navigation.NavigateAsync("/NavigationPage/AppIntroPage")).Success) {
        state.SkipWithError("the intro was not shown");
        return;
    }
    for (auto _ : state) {
        const bool pushed = QCoro::waitFor(navigation.NavigateAsync("AppIntroPage")).Success;
        const bool popped = QCoro::waitFor(navigation.GoBackAsync()).Success;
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
