// Every start through the loading page's routine: the local cloud on
// loopback, the real keyring, a temporary project store and the real
// navigation service offscreen; the pages routed to are probes by name.
#include "StartupTestSupport.h"

#include "AlertAnswers.h"
#include "PushTestSupport.h"
#include "ProbeViewModel.h"
#include "UrlCatcher.h"

#include "app/AppNavigationTable.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/navigation/NavigationService.h"

#include <QCoreApplication>
#include <QDesktopServices>

using namespace startup_support;
using shell::NavigationService;
using testing_support::QuickHarness;
using testing_support::Wait;

namespace {

class RecordingReporter final : public shell::ICrashReporter {
public:
    RecordingReporter() { SetCurrent(this); }
    ~RecordingReporter() override { SetCurrent(nullptr); }
    void TrackError(const QString& error, const Properties&, const std::vector<shell::ErrorAttachment>&) override {
        errors << error;
    }
    void SetAttachmentsCallback(AttachmentsCallback) override {}
    QStringList errors;
};


enum class Token { None, Refused, Verified };
enum class Autosave { None, Readable, Unreadable };

struct Start {
    const char* name;
    Token token = Token::None;
    std::optional<bool> showIntro;
    Autosave autosave = Autosave::None;
    QStringList missingRows;       // routes whose page is not registered
    QStringList stack;             // the main stack reached
    int reports = 0;               // errors reported on the way
    bool routineFails = false;     // the last fallback failed too
};

class StartupRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_KEYRING();
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(server.Accounts()
                        .Register(QStringLiteral("Ada"), QStringLiteral("Lovelace"), kEmail, kPassword, kPassword)
                        .isEmpty());
        QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0.0"));
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(QString()); }

    std::unique_ptr<QuickHarness> MakeHarness(const QStringList& missingRows = {}) {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* loading = app.findPage(QStringLiteral("LoadingPage"));
        table.page(loading->name, loading->module, loading->type, loading->makeViewModel);
        for (const char* name : {"AppIntroPage", "LoginPage", "CraftingMachineHomePage", "CraftingMachineCanvasPage"}) {
            const QString page = QString::fromLatin1(name);
            if (missingRows.contains(page))
                continue;
            table.page(page, QStringLiteral("Stitchwork.TestPages"), "ProbePage", [this, page](shell::ServiceRegistry&) {
                return std::make_unique<testpages::ProbeViewModel>(page, log);
            });
        }
        table.navigationContainer();
        const QString keyring = testing_support::KeyringServiceName("startup");
        auto harness = std::make_unique<QuickHarness>(
            std::move(table), [keyring](shell::ServiceRegistry& r, const QString& folder) {
                RegisterCloud(r, folder, keyring);
            });
        PointAt(*harness->Registry().resolve<core::IPreferences>(), server);
        return harness;
    }

    void Store(QuickHarness& harness, const QString& key, const QString& value) {
        Wait(harness.Registry().resolve<cloud::ISecureStorage>()->SetAsync(key, value));
    }
    void ClearKeyring(QuickHarness& harness) {
        Wait(harness.Registry().resolve<cloud::ISecureStorage>()->RemoveAllAsync());
    }

    // Shows the loading page and answers what the routine asks until it ends.
    std::shared_ptr<const pages::StartupRoutine> RunStart(QuickHarness& harness) {
        EXPECT_TRUE(harness.Navigate(QStringLiteral("LoadingPage")).Success);
        auto* vm = qobject_cast<pages::LoadingPageViewModel*>(harness.Navigation().TopViewModel());
        EXPECT_NE(vm, nullptr);
        if (!vm)
            return nullptr;
        auto routine = vm->Routine();
        EXPECT_NE(routine, nullptr) << "the routine starts on arrival";
        while (routine && !routine->Finished) {
            if (!QTest::qWaitFor([&] { return routine->Finished || harness.Services().PageDialogs().OpenCount() > 0; },
                                 15000))
                break;
            if (!routine->Finished)
                alerts << testing_support::AnswerTopAlert(harness, {"alertMessage"}, "alertCancel");
        }
        return AwaitRoutine(routine);
    }

    cloudtest::CloudTestServer server{OnBlock()};
    RecordingReporter reporter;
    QStringList log;
    QStringList alerts;
};

TEST_F(StartupRoutingTest, EachStartReachesItsFirstPage) {
    const QString home = QStringLiteral("CraftingMachineHomePage");
    const QString canvas = QStringLiteral("CraftingMachineCanvasPage");
    const std::vector<Start> starts = {
        {"first start: no token, no preference", Token::None, std::nullopt, Autosave::None, {}, {"AppIntroPage"}},
        {"no token, intro wanted", Token::None, true, Autosave::None, {}, {"AppIntroPage"}},
        {"no token after a sign-out", Token::None, false, Autosave::None, {}, {"LoginPage"}},
        // The client reports the refusal itself.
        {"a token the service refuses", Token::Refused, false, Autosave::None, {}, {"AppIntroPage"}, 1},
        {"verified, no project", Token::Verified, false, Autosave::None, {}, {home}},
        {"verified, the last project", Token::Verified, false, Autosave::Readable, {}, {home, canvas}},
        {"verified, an autosave that does not open", Token::Verified, false, Autosave::Unreadable, {}, {home}},
        {"an autosave but no session, the work reopened", Token::None, false, Autosave::Readable, {}, {canvas}},
        {"an autosave that does not open, no session", Token::None, false, Autosave::Unreadable, {}, {"LoginPage"}},
        {"the intro cannot be shown", Token::None, std::nullopt, Autosave::None, {"AppIntroPage"}, {"LoginPage"}, 1},
        {"the home page cannot be shown", Token::Verified, false, Autosave::None, {home}, {"LoginPage"}, 1},
        {"neither the intro nor the login page", Token::None, std::nullopt, Autosave::None,
         {"AppIntroPage", "LoginPage"}, {"LoadingPage"}, 2, true},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        reporter.errors.clear();
        alerts.clear();
        auto harness = MakeHarness(start.missingRows);
        auto preferences = harness->Registry().resolve<core::IPreferences>();
        if (start.showIntro)
            preferences->Set(QString::fromLatin1(pages::LoadingPageViewModel::ShowIntro), *start.showIntro);
        if (start.token == Token::Refused)
            Store(*harness, cloud::SecureStorageExtensions::SessionToken, QStringLiteral("not-a-token-the-service-issued"));
        if (start.token == Token::Verified)
            Store(*harness, cloud::SecureStorageExtensions::SessionToken, server.Accounts().Login(kEmail, kPassword)->token);
        if (start.autosave != Autosave::None) {
            preferences->Set(QStringLiteral("CraftingProjectID"), kProjectId);
            cloud::ProjectInformation info;
            info.Name = QStringLiteral("Birthday card");
            const QByteArray kyx = start.autosave == Autosave::Readable ? QByteArray::fromStdString(push_support::Kyx(2))
                                                                       : QByteArray("not a kyx document");
            harness->Registry().resolve<cloud::IRecentFilesService>()->WriteWorkingPair(kProjectId, kyx, info);
        }

        const auto routine = RunStart(*harness);
        ASSERT_NE(routine, nullptr);
        EXPECT_EQ(harness->Navigation().Names(NavigationService::Layer::Main), start.stack) << log.join('\n').toStdString();
        EXPECT_EQ(reporter.errors.size(), start.reports) << reporter.errors.join('\n').toStdString();
        EXPECT_EQ(!routine->Error.isEmpty(), start.routineFails) << routine->Error.toStdString();
        if (start.routineFails) {
            EXPECT_TRUE(routine->Error.contains("LoginPage")) << routine->Error.toStdString();
        }
        EXPECT_EQ(alerts.size(), start.autosave == Autosave::Unreadable ? 1 : 0) << alerts.join('\n').toStdString();
        if (start.stack.contains(canvas)) {
            EXPECT_TRUE(log.contains(canvas + " OnNavigatedTo")) << log.join('\n').toStdString();
        }
        harness->Screenshot(QStringLiteral("startup-") + QString::fromLatin1(start.name).replace(' ', '-').remove(','));
        ClearKeyring(*harness);
    }
}

// The update offer comes before any session check; routing goes on after it.
TEST_F(StartupRoutingTest, ANewerVersionIsOfferedBeforeRouting) {
    const QString download = QStringLiteral("https://%1/stitchwork/setup")
                                 .arg(QUrl(server.Origin(cloudtest::Service::Download)).host());
    testing_support::UrlCatcher browser;

    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString answer;        // the sheet's button clicked; none: no sheet expected
        QStringList opened;
        bool browser = true;   // false: no browser opens the download, an alert says where it is
    };
    const std::vector<Case> cases = {
        {"Download", [&] { server.AppUpdates().SetLive(cloudtest::AppUpdateOffer{"1.5.0.0", download}); },
         "alertCancel", {download}},
        {"Cancel", [&] { server.AppUpdates().SetLive(cloudtest::AppUpdateOffer{"1.5.0.0", download}); },
         "alertDestroy", {}},
        {"Download without a browser",
         [&] { server.AppUpdates().SetLive(cloudtest::AppUpdateOffer{"1.5.0.0", download}); }, "alertCancel", {},
         false},
        {"200 without an address",
         [&] {
             cloudtest::FaultScript script;
             script.service = cloudtest::Service::Download;
             script.path = QStringLiteral("/updatecheck/uwp/");
             script.status = 200;
             script.body = R"({"versionNumber":"1.5.0.0"})";
             server.Script(script);
         },
         {}, {}},
        {"204", [&] { server.AppUpdates().SetLive(std::nullopt); }, {}, {}},
        {"unreachable", [&] { server.CloseListener(cloudtest::Service::Download); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser.opened.clear();
        log.clear();
        server.ClearScripts();
        c.arrange();
        for (const char* scheme : {"http", "https"}) {
            if (c.browser)
                QDesktopServices::setUrlHandler(scheme, &browser, "handle");
            else
                QDesktopServices::unsetUrlHandler(scheme);
        }
        auto harness = MakeHarness();
        // A saved session, so a session check before the choice would show in the account service's log.
        Store(*harness, cloud::SecureStorageExtensions::SessionToken, server.Accounts().Login(kEmail, kPassword)->token);
        server.ClearLog();
        ASSERT_TRUE(harness->Navigate(QStringLiteral("LoadingPage")).Success);
        auto* vm = qobject_cast<pages::LoadingPageViewModel*>(harness->Navigation().TopViewModel());
        ASSERT_NE(vm, nullptr);
        const auto routine = vm->Routine();
        auto& sheets = harness->Services().PageDialogs();
        if (!c.answer.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheets.OpenCount() > 0; }, 10000));
            harness->Screenshot(QStringLiteral("startup-update-offer"));
            // Routing waits for the choice: the loading page is still shown, no session was asked about.
            EXPECT_EQ(harness->Navigation().CurrentPageName(), "LoadingPage");
            for (const auto& request : server.Requests(cloudtest::Service::Account))
                ADD_FAILURE() << "asked before the choice: " << request.target.toStdString();
            const QString shown = testing_support::AnswerTopAlert(
                *harness, {"alertTitle", "alertCancel", "alertDestroy"}, c.answer);
            const auto i18n = harness->Registry().resolve<shell::II18n>();
            EXPECT_EQ(shown, i18n->GetString("version_update_message") + "|" + i18n->GetString("download_button") +
                                 "|" + i18n->GetString("cancel_button"));
            if (!c.browser) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return sheets.OpenCount() > 0; }, 10000));
                EXPECT_EQ(testing_support::AnswerTopAlert(*harness, {"alertTitle", "alertMessage", "alertCancel"},
                                                          "alertCancel"),
                          "|No web browser could open the page. Its address is " + download + "|OK");
            }
        }
        AwaitRoutine(routine);
        EXPECT_EQ(sheets.OpenCount(), 0);
        EXPECT_EQ(browser.opened, c.opened);
        EXPECT_EQ(harness->Navigation().Names(NavigationService::Layer::Main), QStringList{"CraftingMachineHomePage"});
        EXPECT_TRUE(reporter.errors.isEmpty()) << reporter.errors.join('\n').toStdString();
        ClearKeyring(*harness);
    }
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace
