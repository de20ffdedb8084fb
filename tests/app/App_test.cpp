// The application object started like main() starts it: registrations, the
// start-up order, the theme from a portal stand-in on a private bus, the
// navigation table.
#include "app/App.h"
#include "app/CommandLineFile.h"
#include "app/WindowFit.h"
#include "AppStart.h"
#include "TestPaths.h"

#include "cloud/http/SessionTokenHolder.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "editor/viewmodel/CraftingInsert.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/canvas/ICanvasTransformService.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "core/IPreferences.h"
#include "shell/II18n.h"
#include "shell/IAnalytics.h"
#include "shell/IMenuService.h"
#include "shell/IWindowCharListenerService.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/IToolkitDevice.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/helpers/OpenUrl.h"
#include "shell/helpers/PopupHandler.h"
#include "shell/helpers/ThreeButtonAlert.h"
#include "shell/navigation/IRegionManager.h"
#include "shell/navigation/NavigationService.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/ColorSchemeWatcher.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/FontRegistry.h"

#include "CloudTestServer.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QFontInfo>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace AppColors = shell::AppColors;
using shell::AppTheme;

namespace {

const QString portal = QString::fromLatin1(shell::ColorSchemeWatcher::Service);
const QString settingsInterface = QString::fromLatin1(shell::ColorSchemeWatcher::Interface);

// A session bus of the test's own, with a desktop-portal stand-in when asked.
class PrivateBus {
public:
    explicit PrivateBus(std::optional<uint> colorScheme) {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        EXPECT_TRUE(m_daemon.waitForReadyRead(5000)) << "dbus-daemon did not start";
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, "app-test"));
        if (!colorScheme)
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        m_portal.setProcessEnvironment(env);
        m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal.start("/usr/bin/python3",
                       {"-m", "dbusmock", portal, QString::fromLatin1(shell::ColorSchemeWatcher::Path), settingsInterface});
        for (int i = 0; i < 100 && !m_bus->interface()->isServiceRegistered(portal); ++i)
            QThread::msleep(50);
        EXPECT_TRUE(m_bus->interface()->isServiceRegistered(portal)) << "portal stand-in did not start";
        Mock("AddMethod", {settingsInterface, "Read", "ss", "v",
                           QString("ret = dbus.UInt32(%1, variant_level=1)").arg(*colorScheme)});
    }
    ~PrivateBus() {
        m_bus.reset();
        QDBusConnection::disconnectFromBus("app-test");
        for (QProcess* process : {&m_portal, &m_daemon}) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }
    QDBusConnection& Bus() { return *m_bus; }

    // The desktop switches its colour scheme.
    void Switch(uint colorScheme) {
        Mock("EmitSignal", {settingsInterface, "SettingChanged", "ssv",
                            QVariantList{"org.freedesktop.appearance", "color-scheme",
                                         QVariant::fromValue(QDBusVariant(colorScheme))}});
    }

private:
    void Mock(const QString& method, const QVariantList& args) {
        QDBusInterface mock(portal, QString::fromLatin1(shell::ColorSchemeWatcher::Path), "org.freedesktop.DBus.Mock",
                            *m_bus);
        const QDBusMessage reply = mock.callWithArgumentList(QDBus::Block, method, args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    QProcess m_daemon, m_portal;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_bus;
};

class AppTest : public ::testing::Test {
protected:
    // The application on a file named on the command line, as main() starts it.
    std::unique_ptr<app::App> StartOnFile(PrivateBus& bus, app::CommandLineOpening& opening,
                                          std::optional<int>& ended) {
        app::App::Options options = TestAppOptions(dir.path(), bus.Bus(), QStringLiteral("LoadingPage"));
        // The editor's first arrival would show the help information once per installation.
        QSettings(options.settingsFile, QSettings::IniFormat).setValue("HelpInfoPopupShown", true);
        opening.SetFirstPage(options);
        StartedApp started = StartAppWith(options);
        EXPECT_EQ(started.shown, true);
        opening.Begin(*started.app, [&ended](int code) { ended = code; }, true);
        return std::move(started.app);
    }

    std::unique_ptr<app::App> Start(PrivateBus& bus, QString page = "LoadingPage", QString themeColors = {},
                                    QSize screen = QSize(1920, 1080), QMargins frame = {}) {
        StartedApp started = StartApp(dir.path(), bus.Bus(), page, themeColors, screen, frame);
        EXPECT_EQ(started.shown, page != "Nope");
        return std::move(started.app);
    }

    QTemporaryDir dir;
};

// First in this binary: the colour counter starts at 0 in a fresh process.
TEST_F(AppTest, TheThemeFollowsThePortalAndEachSwitchBumpsTheColourCounter) {
    QList<int> counters;
    const int token = AppColors::add_AppColorsIsUpdated([&counters](int counter) { counters << counter; });
    PrivateBus bus(1u);
    auto app = Start(bus);
    EXPECT_EQ(app->Theme(), AppTheme::Dark);
    EXPECT_EQ(AppColors::GetColor("BackgroundColor"), AppColors::GetColor("DarkBackgroundColor"));
    bus.Switch(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->Theme() == AppTheme::Light; }, 5000));
    EXPECT_EQ(AppColors::GetColor("BackgroundColor"), AppColors::GetColor("LightBackgroundColor"));
    bus.Switch(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->Theme() == AppTheme::Dark; }, 5000));
    AppColors::remove_AppColorsIsUpdated(token);
    EXPECT_EQ(counters, (QList<int>{1, 2, 3}));
}

TEST_F(AppTest, UnspecifiedOrMissingPortalAnswersGiveTheLightColours) {
    struct Case {
        const char* what;
        std::optional<uint> scheme;
        AppTheme theme;
    };
    for (const Case& c : {Case{"no portal", std::nullopt, AppTheme::Unspecified},
                          Case{"no preference", 0u, AppTheme::Unspecified}, Case{"light", 2u, AppTheme::Light}}) {
        PrivateBus bus(c.scheme);
        auto app = Start(bus);
        EXPECT_EQ(app->Theme(), c.theme) << c.what;
        EXPECT_EQ(AppColors::GetColor("BackgroundColor"), AppColors::GetColor("LightBackgroundColor")) << c.what;
    }
}

TEST_F(AppTest, StartUpRunsInOrderAndEndsOnTheLoadingPage) {
    PrivateBus bus(std::nullopt);
    auto app = Start(bus);
    EXPECT_EQ(app->StartupLog(),
              (QStringList{"InitializeComponent", "ReduceCrashLogs", "MaybeRegisterCrashAttachments",
                           "StartCrashReporting", "SetupLoggingListeners", "SetTheme", "Navigate LoadingPage"}));
    EXPECT_EQ(app->Services().Navigation().TopName(), "LoadingPage");
    EXPECT_TRUE(QDir(QDir(dir.path()).filePath("crash-attachments")).exists());
}

// Taskbars show the application's mark, not the window manager's generic one.
TEST_F(AppTest, TheWindowCarriesTheApplicationsIcon) {
    PrivateBus bus(std::nullopt);
    auto app = Start(bus);
    const QIcon icon = app->Window()->icon().isNull() ? QGuiApplication::windowIcon() : app->Window()->icon();
    ASSERT_FALSE(icon.isNull());
    const QImage drawn = icon.pixmap(QSize(48, 48)).toImage();
    ASSERT_EQ(drawn.size(), QSize(48, 48));
    EXPECT_EQ(QColor(drawn.pixel(5, 24)), QColor(0x7b, 0x3f, 0x80)) << "the mark's purple";
}

// Text no style reaches (a control's own caption, a plain Text) in the theme's face and size.
TEST_F(AppTest, TextWithoutAStyleShowsTheThemesFace) {
    PrivateBus bus(std::nullopt);
    auto app = Start(bus);
    QQmlComponent component(&app->Engine());
    component.setData("import QtQuick\nimport QtQuick.Controls\nColumn { Text { text: \"Aa\" } Switch { text: \"Aa\" } }",
                      QUrl());
    std::unique_ptr<QObject> column(component.create());
    auto* item = qobject_cast<QQuickItem*>(column.get());
    ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    item->setParentItem(app->Window()->contentItem());
    for (QQuickItem* child : item->childItems()) {
        const QFontInfo shown(child->property("font").value<QFont>());
        EXPECT_EQ(shown.family(), shell::FontRegistry::Application().Face("PoppinsRegular").family) << child->metaObject()->className();
        EXPECT_EQ(shown.pixelSize(), 16) << child->metaObject()->className();
    }
}

TEST_F(AppTest, AFirstPageThatCannotBeShownEndsStartUpWithTheWindowEmpty) {
    PrivateBus bus(std::nullopt);
    auto app = Start(bus, "Nope");
    EXPECT_TRUE(app->Services().Navigation().TopName().isEmpty());
}

TEST_F(AppTest, WithNothingToSaveTheWindowClosesAndTheNextStartHasItsLastSize) {
    PrivateBus bus(std::nullopt);
    {
        auto app = Start(bus);
        QQuickWindow* window = app->Window();
        EXPECT_EQ(window->size(), QSize(1280, 800)) << "nothing stored yet";
        EXPECT_EQ(QSize(window->minimumWidth(), window->minimumHeight()), QSize(1024, 768));
        window->resize(1300, 900);
        EXPECT_TRUE(QTest::qWaitFor([window] { return window->width() == 1300; }, 2000));
        // No working project: the close question answers Close without asking.
        window->close();
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 5000));
    }
    EXPECT_EQ(Start(bus)->Window()->size(), QSize(1300, 900));

    // A stored size below the minimum opens at the minimum.
    {
        QSettings settings(QDir(dir.path()).filePath("settings.ini"), QSettings::IniFormat);
        settings.setValue("LaunchWindowWidth", 800);
        settings.setValue("LaunchWindowHeight", 600);
    }
    EXPECT_EQ(Start(bus)->Window()->size(), QSize(1024, 768));

    // A size larger than the screen opens at the screen's available size.
    {
        QSettings settings(QDir(dir.path()).filePath("settings.ini"), QSettings::IniFormat);
        settings.setValue("LaunchWindowWidth", 100000);
        settings.setValue("LaunchWindowHeight", 100000);
    }
    EXPECT_EQ(Start(bus)->Window()->size(), QSize(1920, 1080));
}

// A save killed between its whole temporary and the rename (a real SIGKILL in
// a child writing with the application's preferences): the start removes
// the temporary, and only it.
TEST_F(AppTest, TheStartRemovesWhatAKilledSaveLeftBesideTheUsersFile) {
    const QDir designs(QDir(dir.path()).filePath("Designs"));
    ASSERT_TRUE(designs.mkpath("."));
    for (const char* name : {"design.kyx", "design.kyx.pUMMSn"}) {
        QFile file(designs.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QProcess child;
    child.start(testing_support::ProgramPath("save-kill-child"),
                {designs.filePath("design.kyx"), QDir(dir.path()).filePath("settings.ini"), "4096"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
    ASSERT_EQ(designs.entryList(QDir::Files).size(), 3) << "the temporary is there";
    PrivateBus bus(std::nullopt);
    auto app = Start(bus);
    EXPECT_EQ(designs.entryList(QDir::Files, QDir::Name).join(", ").toStdString(), "design.kyx, design.kyx.pUMMSn");
}

TEST_F(AppTest, TheFirstWindowFitsTheScreenItOpensOnWithItsFrame) {
    PrivateBus bus(std::nullopt);
    struct Case {
        QSize screen;
        QMargins frame;
        QSize window, minimum;
    };
    // openbox's frame: a title bar of 20 and a handle of 5 below.
    const QMargins openbox(1, 20, 1, 5);
    // The default 1280 x 800 where it fits, else what the screen holds with the
    // frame; the minimum 1024 x 768 only where the screen holds it.
    for (const Case& c : {Case{{1920, 1080}, {}, {1280, 800}, {1024, 768}},
                          Case{{1920, 1080}, openbox, {1280, 800}, {1024, 768}},
                          Case{{1280, 800}, openbox, {1278, 775}, {1024, 768}},
                          Case{{1024, 768}, openbox, {1022, 743}, {1022, 743}},
                          Case{{1024, 768}, {}, {1024, 768}, {1024, 768}},
                          Case{{1024, 740}, {}, {1024, 740}, {1024, 740}},
                          Case{{1152, 864}, {}, {1152, 800}, {1024, 768}},
                          Case{{1366, 728}, openbox, {1280, 703}, {1024, 703}}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2, frame %3").arg(c.screen.width()).arg(c.screen.height())
                         .arg(c.frame.top()).toStdString());
        auto app = Start(bus, "LoadingPage", {}, c.screen, c.frame);
        QQuickWindow* window = app->Window();
        EXPECT_EQ(window->size(), c.window);
        EXPECT_EQ(window->minimumSize(), c.minimum);
        // Frame and all placed on the screen, in its middle (offscreen windows
        // move by a frame of the platform's own: the display's test sees them placed).
        const QRect placed = app->WindowFit().Placement().geometry;
        EXPECT_EQ(placed.size(), c.window);
        const QRect outer = placed.marginsAdded(c.frame);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(outer)) << outer.x() << "," << outer.y();
        EXPECT_LE(std::abs(outer.center().x() - c.screen.width() / 2), 1);
        EXPECT_LE(std::abs(outer.center().y() - c.screen.height() / 2), 1);
    }
}

TEST_F(AppTest, AColourTableThatCannotBeReadIsReportedAndTheLightColoursShow) {
    const QString broken = QDir(dir.path()).filePath("broken-colours.json");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"sets": [{"name": "BackgroundColor", "light": "white"}]})");
    file.close();
    PrivateBus bus(1u); // the desktop asks for dark
    auto app = Start(bus, "LoadingPage", broken);
    EXPECT_EQ(app->Theme(), AppTheme::Light);
    EXPECT_EQ(AppColors::GetColor("BackgroundColor"), AppColors::GetColor("LightBackgroundColor"));
    EXPECT_TRUE(AppColors::GetColor("LightBackgroundColor").isValid());
    QStringList reports;
    const QDir folder(QDir(dir.path()).filePath("crash-reports"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile report(folder.filePath(name));
        if (report.open(QIODevice::ReadOnly))
            reports << QString::fromUtf8(report.readAll());
    }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().contains("broken-colours.json")) << reports.first().toStdString();
}

// Resuming while the local cloud is reachable (every cloud address on
// loopback counts as online) starts one synchronisation, which first asks the
// account service whose session it holds.
TEST_F(AppTest, ResumingWhileOnlineSynchronisesOnce) {
    cloudtest::ServerOptions serverOptions;
    serverOptions.addressBlock = QStringLiteral("127.9.173");
    cloudtest::CloudTestServer server(serverOptions);
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.Accounts()
                    .Register("Ada", "Lovelace", "ada@example.test", "Engine#1843", "Engine#1843")
                    .isEmpty());
    const QString endpoints = QDir(dir.path()).filePath("endpoints.json");
    ASSERT_TRUE(server.WriteEndpointsFile(endpoints));
    qputenv("STITCHWORK_CLOUD_ENDPOINTS", endpoints.toUtf8());
    PrivateBus bus(std::nullopt);
    auto app = Start(bus);
    // Start-up routes first (no saved session: the intro), so only the resume asks below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->Services().Navigation().TopName() == "AppIntroPage"; }, 10000));
    app->Registry().resolve<cloud::SessionTokenHolder>()->SetToken(
        server.Accounts().Login("ada@example.test", "Engine#1843")->token);
    const auto currentUserRequests = [&server] {
        int count = 0;
        for (const auto& request : server.Requests(cloudtest::Service::Account))
            count += request.target.startsWith("/api/User/CurrentUser") ? 1 : 0;
        return count;
    };
    QTest::qWait(200);
    server.ClearLog();
    app->OnResume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return currentUserRequests() > 0; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(currentUserRequests(), 1);
    qunsetenv("STITCHWORK_CLOUD_ENDPOINTS");
}

TEST_F(AppTest, RegisteredServicesResolveAndEveryTableRowBuildsItsViewModel) {
    PrivateBus bus(std::nullopt);
    auto app = Start(bus);
    auto& r = app->Registry();
    EXPECT_TRUE(r.isSealed());
    EXPECT_NE(r.tryResolve<shell::IAnalytics>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::II18n>(), nullptr);
    EXPECT_NE(r.tryResolve<core::IPreferences>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::EventAggregator>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::MessageCenter>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IToolkitDevice>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::INavigationService>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IRegionManager>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IDialogService>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IPageDialogService>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IMenuService>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IWindowPointerListenerService>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IWindowCharListenerService>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IWindowsToolbarTitleService>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::IThreeButtonAlert>(), nullptr);
    EXPECT_NE(r.tryResolve<shell::PopupHandler>(), nullptr);
    // Page links read remote settings from this container.
    shell::OpenUrl forgot;
    forgot.SetRemoteSetting("forgot_password");
    EXPECT_EQ(forgot.Address(), r.resolve<shell::IRemoteConfig>()->GetString("forgot_password"));
    EXPECT_FALSE(forgot.Address().isEmpty());
    // The saved machines with a USB factory whose bridge is absent.
    EXPECT_NE(r.tryResolve<cutter::ICraftingMachinesService>(), nullptr);
    // The material catalogue reads the embedded values.
    const auto materials = r.tryResolve<editor::ICraftingMaterialsService>();
    ASSERT_NE(materials, nullptr);
    EXPECT_FALSE(materials->GetCraftingMaterialSettings().empty());
    // The preview canvas's drag steps: one object for every caller.
    const auto transforms = r.tryResolve<editor::ICanvasTransformService>();
    ASSERT_NE(transforms, nullptr);
    EXPECT_EQ(transforms, r.tryResolve<editor::ICanvasTransformService>());

    int rows = 0;
    for (const auto& row : app->Table().rows()) {
        if (!row.makeViewModel)
            continue;
        ++rows;
        std::unique_ptr<QObject> viewModel;
        EXPECT_NO_THROW(viewModel = row.makeViewModel(r)) << row.name.toStdString();
        EXPECT_NE(viewModel, nullptr) << row.name.toStdString();
    }
    EXPECT_GE(rows, 1);
}

} // namespace

namespace {

// The tests' own hook at a document's read, which like Qt's SVG reader looks at no cancel.
class SlowReads {
public:
    explicit SlowReads(int ms) { qputenv("STITCHWORK_TEST_SLOW_READ_MS", QByteArray::number(ms)); }
    ~SlowReads() { qunsetenv("STITCHWORK_TEST_SLOW_READ_MS"); }
    SlowReads(const SlowReads&) = delete;
    SlowReads& operator=(const SlowReads&) = delete;
};

QQuickItem* ShownIn(app::App& app, const QString& name) { return Shown(app.Window()->contentItem(), name); }

// The window as drawn, in test-artifacts/: look at it.
void SaveWindowShot(app::App& app, const QString& name) {
    QDir().mkpath(testing_support::ArtifactsPath());
    EXPECT_TRUE(app.Window()->grabWindow().save(testing_support::ArtifactsPath(QLatin1Char('/') + name + QStringLiteral(".png"))));
}

void ClickItem(app::App& app, QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(app.Window(), Qt::LeftButton, {}, centre.toPoint());
}

TEST_F(AppTest, AFileNamedOnTheCommandLineShowsTheEditorUnderItsBusySignWhileItIsRead) {
    PrivateBus bus(std::nullopt);
    const QString design = testing_support::TestDataPath("/app/svg-picture.kyx");
    const SlowReads slow(4000);
    app::CommandLineOpening opening(design, app::OpenedCommandLineFile(design));
    std::optional<int> ended;
    const auto app = StartOnFile(bus, opening, ended);
    shell::NavigationService& navigation = app->Services().Navigation();
    QObject* waiting = navigation.TopViewModel();
    auto* editorVm = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(waiting);
    ASSERT_NE(editorVm, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownIn(*app, "savingIndicator") != nullptr; }, 3000));
    EXPECT_EQ(navigation.TopViewModel(), waiting) << "the design is still being read";
    EXPECT_FALSE(editorVm->hasElements());
    SaveWindowShot(*app, QStringLiteral("app-file-read-under-busy-sign"));
    // The editor is made anew on the design once it is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigation.TopViewModel() != waiting; }, 30000));
    auto* opened = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(navigation.TopViewModel());
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->hasElements());
    EXPECT_EQ(opened->ProjectName(), QStringLiteral("svg-picture"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened->Insert()->IsReadingFile(); }, 30000))
        << "the busy sign goes once the design is drawn";
    EXPECT_FALSE(ended.has_value());
}

// Said in the window, naming the file and why, and the start ends with 1 on OK; the file stays as it was.
TEST_F(AppTest, AFirstStartsFileThatCannotBeOpenedIsSaidInTheWindowThenTheStartEnds) {
    const struct {
        const char* name;
        std::function<QString(const QDir&)> make;
        const char* reason;
    } cases[] = {
        {"a picture, not a design",
         [](const QDir& folder) {
             const QString picture = folder.filePath("picture.kyx");
             EXPECT_TRUE(QFile::copy(testing_support::TestDataPath("/document/images/dot-8x8.png"), picture));
             return picture;
         },
         "it is not a kyx file"},
        {"a folder",
         [](const QDir& folder) {
             const QString inner = folder.filePath("folder.kyx");
             EXPECT_TRUE(QDir().mkpath(inner));
             return inner;
         },
         "it is a folder"},
    };
    PrivateBus bus(std::nullopt);
    QTemporaryDir files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make(QDir(files.path()));
        const QByteArray before = QFileInfo(path).isFile() ? [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }() : QByteArray();
        app::CommandLineOpening opening(path, app::OpenedCommandLineFile(path));
        std::optional<int> ended;
        const auto app = StartOnFile(bus, opening, ended);
        shell::PageDialogService& alerts = app->Services().PageDialogs();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.OpenCount() > 0; }, 10000));
        QTest::qWait(300);
        const auto textOf = [&](const char* name) {
            QQuickItem* item = Shown(alerts.TopView(), QString::fromLatin1(name));
            return item ? item->property("text").toString() : QString();
        };
        EXPECT_EQ(textOf("alertTitle"), QStringLiteral("Open KYX Error"));
        EXPECT_EQ(textOf("alertMessage"), path + QStringLiteral(" cannot be opened: ") + QString::fromLatin1(c.reason));
        SaveWindowShot(*app, QStringLiteral("app-first-file-refused-%1").arg(QFileInfo(path).completeBaseName()));
        EXPECT_FALSE(ended.has_value()) << "the start waits for OK";
        QQuickItem* ok = Shown(alerts.TopView(), "alertCancel");
        if (!ok)
            ok = Shown(alerts.TopView(), "alertAccept");
        ASSERT_NO_FATAL_FAILURE(ClickItem(*app, ok));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 5000));
        EXPECT_EQ(*ended, 1);
        if (QFileInfo(path).isFile()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before) << "the file is not touched";
        }
    }
}

} // namespace
