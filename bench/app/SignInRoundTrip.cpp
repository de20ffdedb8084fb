// Signing in on the application's own login page against the local cloud on
// loopback and the keyring of scripts/with-keyring: from the Sign In click to
// the first frame that shows the crafting home page, median of the runs.
#include "CloudTestServer.h"
#include "NeedsKeyring.h"
#include "Waits.h"
#include "app/App.h"
#include "cloud/ISecureStorage.h"
#include "pages/account/LoginPageViewModel.h"
#include "shell/navigation/WindowServices.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kEmail = QStringLiteral("bench@example.test");
const QString kPassword = QStringLiteral("Bench#Pass1");
const QString kHome = QStringLiteral("CraftingMachineHomePage");

QQuickItem* FindNamed(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FindNamed(child, name))
            return found;
    return nullptr;
}

// A left click at the item's centre, through the window system's input as a user's.
void Click(QQuickWindow& window, QQuickItem* item) {
    const QPointF at = item->mapToScene({item->width() / 2, item->height() / 2});
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

// One sign-in on the login page of a freshly started application object;
// the time from the click to the home page's first frame, or none.
std::optional<double> SignInOnce(const app::App::Options& options) {
    std::optional<double> ms;
    std::optional<bool> started;
    QElapsedTimer sinceClick;
    app::App application(options);
    QQuickWindow& window = *application.Window();
    auto& navigation = application.Services().Navigation();
    const QMetaObject::Connection watching = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (sinceClick.isValid() && !ms && navigation.TopName() == kHome)
            ms = sinceClick.nsecsElapsed() / 1e6;
    }, Qt::DirectConnection);
    application.OnInitialized().then([&started](bool ok) { started = ok; });
    QQuickItem* button = nullptr;
    const bool shown = benchsupport::WaitUntil([&] {
        button = started.value_or(false) && navigation.CurrentPage()
                     ? FindNamed(navigation.CurrentPage(), QStringLiteral("signInButton"))
                     : nullptr;
        return button && button->isVisible() && button->width() > 0;
    }, 20000);
    if (shown) {
        auto* vm = qobject_cast<pages::LoginPageViewModel*>(navigation.CurrentPage()->property("vm").value<QObject*>());
        vm->SetEmail(kEmail);
        vm->SetPassword(kPassword);
        benchsupport::WaitUntil([] { return false; }, 200); // the page settles and renders
        sinceClick.start();
        Click(window, button);
        benchsupport::WaitUntil([&] { return ms.has_value(); }, 30000);
        // The home page's first searches of the local cloud end before the application does.
        benchsupport::WaitUntil([] { return false; }, 1000);
    }
    // The next run starts without a session, as a newcomer's.
    benchsupport::Await(application.Registry().resolve<cloud::ISecureStorage>()->RemoveAllAsync(), "RemoveAllAsync");
    // The window renders once more while the application object ends, after its navigation.
    QObject::disconnect(watching);
    return ms;
}

void BM_SignInToHomePageFirstFrame(benchmark::State& state) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    cloudtest::ServerOptions serverOptions;
    serverOptions.addressBlock = QStringLiteral("127.9.188");
    cloudtest::CloudTestServer server(serverOptions);
    QTemporaryDir folder;
    const QString endpoints = QDir(folder.path()).filePath(QStringLiteral("endpoints.json"));
    if (!server.IsRunning() || !server.Accounts().Register("Bench", "Mark", kEmail, kPassword, kPassword).isEmpty() ||
        !server.WriteEndpointsFile(endpoints)) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    qputenv("STITCHWORK_CLOUD_ENDPOINTS", endpoints.toUtf8());
    // A profile of its own that starts no USB bridge, of someone who chose the
    // units before: the home page asks nothing.
    const QString settingsFile = QDir(folder.path()).filePath(QStringLiteral("settings.ini"));
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("UsbBridgeProgram"), folder.filePath(QStringLiteral("no-bridge-here")));
        settings.setValue(QStringLiteral("DefaultDefined"), true);
    }
    app::App::Options options;
    options.dataFolder = folder.path();
    options.settingsFile = settingsFile;
    // The keyring's private session bus stands in for the system bus too.
    options.systemBus = options.sessionBus;
    options.firstPage = QStringLiteral("LoginPage");
    options.installLoggingListeners = false;
    options.availableScreenSize = QSize(1920, 1080);
    std::vector<double> runs;
    for (auto _ : state) {
        const std::optional<double> ms = SignInOnce(options);
        if (!ms) {
            state.SkipWithError("no sign-in reached the home page's first frame");
            break;
        }
        runs.push_back(*ms);
        state.SetIterationTime(*ms / 1000);
    }
    if (!runs.empty()) {
        std::sort(runs.begin(), runs.end());
        state.counters["median_ms"] = runs[runs.size() / 2];
    }
    qunsetenv("STITCHWORK_CLOUD_ENDPOINTS");
}
BENCHMARK(BM_SignInToHomePageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace
