// Cold start of the real executable to the loading page's first frame, and a
// push and pop of a cached page in an offscreen window.
#include "app/AppNavigationTable.h"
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
#include <QProcess>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include "TestPaths.h"

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

// From main() to the first frame that shows the loading page, as the program
// itself measures it; the counter is the process's whole wall time.
void BM_ColdStartToLoadingPage(benchmark::State& state) {
    static const QRegularExpression firstFrame(QStringLiteral("first frame after (\\d+) ms"));
    double sinceMain = 0;
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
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
    const shell::I18n i18n(config, nullptr);
    shell::LocalisationBridge texts(i18n);
    QQmlEngine engine;
    shell::SetUpEngine(engine, theme, texts);
    QQuickWindow window;
    window.resize(1280, 800);
    shell::WindowServices services(registry, table, engine, window);
    auto& navigation = services.Navigation();
    navigation.NavigateAsync("/NavigationPage/LoadingPage");
    for (auto _ : state) {
        navigation.NavigateAsync("LoadingPage");
        navigation.GoBackAsync();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (navigation.Names(shell::NavigationService::Layer::Main).size() != 1)
        state.SkipWithError("the stack did not return to one page");
}
BENCHMARK(BM_PushAndPopCachedPage)->Unit(benchmark::kMicrosecond);

} // namespace
