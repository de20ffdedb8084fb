// The settings pages on screen: a click on the settings page's About row until
// the About page's first frame, and a click on the About page's License row
// until the licence page has loaded its page from the local cloud's help
// service on loopback (that one needs the web engine: run it with
// STITCHWORK_TEST_WEB_ENGINE=1). Repetitions report the median.
#include "../editor/PageBenchWindow.h"
#include "Waits.h"

#include "CloudTestServer.h"
#include "controls/ControlServices.h"
#include "shell/helpers/LayoutServices.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

// The page window with the layouts' go-back and navigate-to, and clicks on rows.
struct SettingsWindow : editor_bench::PageBenchWindow {
    SettingsWindow() {
        controls = std::make_unique<controls::ControlServices>(services->Dialogs(), clicks);
        controls->SetNavigation(&services->Navigation());
        controls::ControlServices::Attach(&qml, controls.get());
    }
    ~SettingsWindow() { controls.reset(); }
    QQuickItem* Find(const char* name) const {
        return window.contentItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    QString Page() const { return services->Navigation().CurrentPageName(); }
    // Clicks the named row and waits until `done` holds; false when it did not within 10 s.
    bool ClickUntil(const char* row, const std::function<bool()>& done) {
        QQuickItem* item = Find(row);
        if (!item)
            return false;
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(item->boundingRect().center()).toPoint());
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    qint64 now = 0;
    shell::ClickHandler clicks{[this] { return now; }};
    std::unique_ptr<controls::ControlServices> controls;
};

void BM_AboutRowToAboutPageFirstFrame(benchmark::State& state) {
    SettingsWindow w;
    benchsupport::Await(w.services->Navigation().NavigateAsync(QStringLiteral("/NavigationPage/SettingsPage")),
                        "NavigateAsync");
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        bool shown = false;
        auto frame = QObject::connect(&w.window, &QQuickWindow::frameSwapped, &w.window,
                                      [&] { shown = w.Page() == QLatin1String("AboutPage"); });
        state.ResumeTiming();
        const bool ok = w.ClickUntil("aboutRow", [&] { return shown; });
        state.PauseTiming();
        QObject::disconnect(frame);
        w.GoBack();
        w.now += 2000; // past the double-tap guard
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the About page was not shown");
            break;
        }
    }
}
BENCHMARK(BM_AboutRowToAboutPageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_LicenseRowToLicenceLoaded(benchmark::State& state) {
    if (!shell::LayoutServices::HasWebView()) {
        state.SkipWithError("no web engine: run with STITCHWORK_TEST_WEB_ENGINE=1");
        return;
    }
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.190");
    cloudtest::CloudTestServer server(options);
    SettingsWindow w;
    w.registry.resolve<core::IPreferences>()->Set(shell::PreferencesKeys::HelpSiteBaseUrl,
                                                   server.Origin(cloudtest::Service::Help));
    benchsupport::Await(w.services->Navigation().NavigateAsync(QStringLiteral("/NavigationPage/SettingsPage/AboutPage")),
                        "NavigateAsync");
    const auto loaded = [&] {
        QQuickItem* view = w.Find("pageWebView");
        return view && view->property("loadProgress").toInt() == 100 && !view->property("loading").toBool();
    };
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const bool ok = w.ClickUntil("licenseRow", loaded);
        state.PauseTiming();
        w.GoBack();
        w.now += 2000;
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the licence page did not load");
            break;
        }
    }
}
BENCHMARK(BM_LicenseRowToLicenceLoaded)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace
