// A big design in and out of the editor, as the user waits for it: the real
// executable started with a 5,000-path kyx until the editor has settled (its
// last frame before a quiet second, as the program reports it), and Ctrl+W
// from that editor until the home page has settled (no frame for 200 ms
// after the last one). Both against the wait a user takes for instant. Run
// on a display (Xvfb) for the window's own scene graph; offscreen otherwise.
#include "../editor/EditorBenchSupport.h"
#include "CloudTestServer.h"
#include "app/App.h"
#include "shell/navigation/WindowServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "ChildProcess.h"
#include "NeedsKeyring.h"
#include "TestPaths.h"

namespace {

constexpr int kPaths = 5000;
constexpr double kArrivalLimitMs = 250, kLeavingLimitMs = 300;

// A returning user's answers: the editor's first-use hint seen and the
// units question answered, so neither comes up over the editor.
void AnswerFirstQuestions(QSettings& settings) {
    settings.setValue(QStringLiteral("HelpInfoPopupShown"), true);
    settings.setValue(QStringLiteral("DefaultDefined"), true);
}

// A profile of its own, with a returning user's answers.
void PrepareProfile(const QTemporaryDir& profile) {
    QSettings settings(profile.filePath(QStringLiteral("config/Stitchwork/Stitchwork.ini")), QSettings::IniFormat);
    AnswerFirstQuestions(settings);
}

// The cloud's addresses on loopback: the built-in ones would ask the machine's
// resolver. An empty endpoints file name when the server did not start.
struct LocalCloud {
    explicit LocalCloud(const char* addressBlock) : server(Options(addressBlock)) {
        const QString file = folder.filePath(QStringLiteral("endpoints.json"));
        if (server.IsRunning() && server.WriteEndpointsFile(file))
            endpoints = file;
    }
    static cloudtest::ServerOptions Options(const char* addressBlock) {
        cloudtest::ServerOptions options;
        options.addressBlock = QString::fromLatin1(addressBlock);
        return options;
    }
    QTemporaryDir folder;
    cloudtest::CloudTestServer server;
    QString endpoints;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// `stitchwork design.kyx` to the settled editor.
void BM_CommandLineDesignToSettledEditor(benchmark::State& state) {
    static const QRegularExpression settled(QStringLiteral("page CraftingMachineCanvasPage, settled after (\\d+) ms"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("design.kyx"));
    {
        std::ofstream out(file.toStdString());
        editor_bench::Design(kPaths)->SaveKYX(out, false);
    }
    const LocalCloud cloud("127.9.197");
    if (cloud.endpoints.isEmpty()) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        QTemporaryDir profile;
        PrepareProfile(profile);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("STITCHWORK_EXIT_WHEN_SETTLED", "CraftingMachineCanvasPage");
        env.insert("STITCHWORK_CLOUD_ENDPOINTS", cloud.endpoints);
        env.insert("XDG_CONFIG_HOME", profile.filePath("config"));
        env.insert("XDG_DATA_HOME", profile.filePath("data"));
        process.setProcessEnvironment(env);
        benchsupport::TieToThisProcess(process);
        process.start(benchsupport::StartedProgram(), {file});
        if (!process.waitForFinished(60000)) {
            state.SkipWithError("stitchwork did not settle on the design");
            return;
        }
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        const auto match = settled.match(output);
        if (!match.hasMatch() || process.exitCode() != 0) {
            std::fprintf(stderr, "exit %d (%d)\n%s\n%s\n", process.exitCode(), int(process.exitStatus()), qPrintable(output), process.readAllStandardError().constData());
            state.SkipWithError("no settled editor reported");
            return;
        }
        times.push_back(match.captured(1).toDouble());
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["fileKiB"] = double(QFileInfo(file).size()) / 1024;
    state.counters["settled_ms"] = Median(times);
    state.counters["limit_ms"] = kArrivalLimitMs;
}
BENCHMARK(BM_CommandLineDesignToSettledEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs the event loop until the window has shown no frame for 200 ms after
// `until` held; the time of the last frame since `clock` started, or none.
std::optional<double> Settle(QQuickWindow& window, const QElapsedTimer& clock, const std::function<bool()>& until,
                             qint64 limitMs) {
    qint64 lastFrame = -1;
    auto frames = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                   [&] { lastFrame = clock.elapsed(); });
    std::optional<double> settledAt;
    while (clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (lastFrame >= 0 && until() && clock.elapsed() - lastFrame >= 200) {
            settledAt = double(lastFrame);
            break;
        }
    }
    QObject::disconnect(frames);
    return settledAt;
}

// Ctrl+W in the editor holding the design, to the settled home page.
void BM_EditorToHomeWithBigDesign(benchmark::State& state) {
    // Offscreen has no OpenGL.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The editor's vault sync and the home page ask the cloud too.
    const LocalCloud cloud("127.9.198");
    if (cloud.endpoints.isEmpty()) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    qputenv("STITCHWORK_CLOUD_ENDPOINTS", cloud.endpoints.toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("STITCHWORK_CLOUD_ENDPOINTS"); });
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        PrepareProfile(folder);
        const QString settingsFile = folder.filePath(QStringLiteral("settings.ini"));
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            settings.setValue("UsbBridgeProgram", folder.filePath("no-bridge-here"));
            AnswerFirstQuestions(settings);
        }
        app::App::Options options;
        options.dataFolder = folder.path();
        options.settingsFile = settingsFile;
        options.installLoggingListeners = false;
        options.availableScreenSize = QSize(1920, 1080);
        options.firstPage = QStringLiteral("CraftingMachineCanvasPage");
        options.firstParameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("design"));
        options.firstParameters.Add(
            QStringLiteral("CraftingDocument"),
            QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(editor_bench::Design(kPaths))));
        options.firstParameters.Add(QStringLiteral("FolderPath"), folder.path());
        app::App application(options);
        QQuickWindow& window = *application.Window();
        auto& navigation = application.Services().Navigation();
        std::optional<bool> started;
        application.OnInitialized().then([&started](bool ok) { started = ok; });
        QElapsedTimer opening;
        opening.start();
        const bool inEditor =
            Settle(window, opening, [&] { return started.value_or(false) && navigation.TopName() == "CraftingMachineCanvasPage"; },
                   60000)
                .has_value();
        state.ResumeTiming();
        if (!inEditor) {
            state.SkipWithError("the editor did not settle on the design");
            return;
        }
        // Keys go to the active window, as on a desktop (offscreen it is not
        // active until asked).
        window.requestActivate();
        if (!QTest::qWaitForWindowActive(&window)) {
            state.SkipWithError("the window did not become active");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
        const std::optional<double> home =
            Settle(window, clock, [&] { return navigation.TopName() == "CraftingMachineHomePage"; }, 30000);
        if (!home) {
            state.SkipWithError("the home page did not settle");
            return;
        }
        times.push_back(*home);
        state.SetIterationTime(*home / 1000.0);
        state.PauseTiming();
        // The window renders once more while the application object ends.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["settled_ms"] = Median(times);
    state.counters["limit_ms"] = kLeavingLimitMs;
}
BENCHMARK(BM_EditorToHomeWithBigDesign)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
