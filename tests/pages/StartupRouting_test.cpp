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
    QStringList alerts = {};       // how each alert's message begins
};

const QString kNotKyxKept = QStringLiteral(
    "The work of your last session, \"Birthday card\", does not open: File is not in the KYX file format. It is kept at ");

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
    // `shot`: each alert is saved as a screenshot under that name before it is answered.
    std::shared_ptr<const pages::StartupRoutine> RunStart(QuickHarness& harness, const QString& shot = {}) {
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
            if (routine->Finished)
                break;
            if (!shot.isEmpty())
                harness.Screenshot(shot + "-alert-" + QString::number(alerts.size() + 1));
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
        {"verified, an autosave that does not open", Token::Verified, false, Autosave::Unreadable, {}, {home}, 0, false,
         {kNotKyxKept}},
        {"an autosave but no session, the work reopened", Token::None, false, Autosave::Readable, {}, {canvas}},
        {"an autosave that does not open, no session", Token::None, false, Autosave::Unreadable, {}, {"LoginPage"}, 0,
         false, {kNotKyxKept}},
        // A failure that is not the cloud's is said in the window too.
        {"the intro cannot be shown", Token::None, std::nullopt, Autosave::None, {"AppIntroPage"}, {"LoginPage"}, 1,
         false, {"The start could not go on: Failed to load Page AppIntroPage"}},
        {"the home page cannot be shown", Token::Verified, false, Autosave::None, {home}, {"LoginPage"}, 1, false,
         {"The start could not go on: Failed to load Page CraftingMachineHomePage"}},
        {"neither the intro nor the login page", Token::None, std::nullopt, Autosave::None,
         {"AppIntroPage", "LoginPage"}, {"LoadingPage"}, 2, true,
         {"The start could not go on: Failed to load Page AppIntroPage"}},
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

        const auto routine =
            RunStart(*harness, QStringLiteral("startup-") + QString::fromLatin1(start.name).replace(' ', '-').remove(','));
        ASSERT_NE(routine, nullptr);
        EXPECT_EQ(harness->Navigation().Names(NavigationService::Layer::Main), start.stack) << log.join('\n').toStdString();
        EXPECT_EQ(reporter.errors.size(), start.reports) << reporter.errors.join('\n').toStdString();
        EXPECT_EQ(!routine->Error.isEmpty(), start.routineFails) << routine->Error.toStdString();
        if (start.routineFails) {
            EXPECT_TRUE(routine->Error.contains("LoginPage")) << routine->Error.toStdString();
        }
        ASSERT_EQ(alerts.size(), start.alerts.size()) << alerts.join('\n').toStdString();
        for (qsizetype i = 0; i < alerts.size(); ++i) {
            EXPECT_TRUE(alerts[i].startsWith(start.alerts[i])) << alerts[i].toStdString();
        }
        if (start.stack.contains(canvas)) {
            EXPECT_TRUE(log.contains(canvas + " OnNavigatedTo")) << log.join('\n').toStdString();
        }
        harness->Screenshot(QStringLiteral("startup-") + QString::fromLatin1(start.name).replace(' ', '-').remove(','));
        ClearKeyring(*harness);
    }
}

// The work of the last session whose sidecar does not read (what a power cut
// or a kill can leave) is taken up from its whole document: the start goes
// where it would have gone, the window says what happened, the damaged sidecar
// is kept aside, and every other card stays listed.
TEST_F(StartupRoutingTest, WorkWhoseDetailsDoNotReadIsTakenUp) {
    struct Damage {
        const char* name;
        QByteArray sidecar;
        QString opensAs;
    };
    const std::vector<Damage> damages = {
        {"an empty sidecar", QByteArray(), QStringLiteral("Untitled")},
        {"a sidecar that is not JSON", QByteArray("garbage{"), QStringLiteral("Untitled")},
        {"a date that does not read",
         QByteArray(R"({"fileUploadId":null,"name":"Birthday card","folderPath":null,"modifiedDate":"last Tuesday",)"
                    R"("lastSynchronized":null,"type":"kyx","isSavedFile":false})"),
         QStringLiteral("Birthday card")},
    };
    const QString home = QStringLiteral("CraftingMachineHomePage");
    const QString canvas = QStringLiteral("CraftingMachineCanvasPage");
    const QByteArray kyx = QByteArray::fromStdString(push_support::Kyx(2));
    for (const bool signedIn : {true, false}) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(damage.name) + (signedIn ? ", signed in" : ", signed out"));
            alerts.clear();
            log.clear();
            auto harness = MakeHarness();
            auto preferences = harness->Registry().resolve<core::IPreferences>();
            preferences->Set(QString::fromLatin1(pages::LoadingPageViewModel::ShowIntro), false);
            if (signedIn)
                Store(*harness, cloud::SecureStorageExtensions::SessionToken,
                      server.Accounts().Login(kEmail, kPassword)->token);
            const auto store = harness->Registry().resolve<cloud::IRecentFilesService>();
            // Two saved cards and one whose own sidecar is empty, which alone is left out.
            const std::vector<std::pair<QString, QString>> saved = {
                {QStringLiteral("0b6f2c1e-7d3a-4e59-8c21-5a9e0f4d7b13"), QStringLiteral("Garden sign")},
                {QStringLiteral("1c7a3d2f-8e4b-4f6a-9d32-6b0f1a5e8c24"), QStringLiteral("Tea towel")},
                {QStringLiteral("2d8b4e3a-9f5c-4a7b-8e43-7c1a2b6f9d35"), QStringLiteral("Lost label")},
            };
            for (const auto& [id, name] : saved) {
                cloud::ProjectInformation card;
                card.Name = name;
                store->WriteWorkingPair(id, kyx, card);
                ASSERT_TRUE(store->MoveToRecentFilesFolder(id));
            }
            const QDir data(harness->DataFolder());
            QFile(data.filePath("ready-to-sync/" + saved[2].first + ".json")).resize(0);
            preferences->Set(QStringLiteral("CraftingProjectID"), kProjectId);
            cloud::ProjectInformation info;
            info.Name = QStringLiteral("Birthday card");
            store->WriteWorkingPair(kProjectId, kyx, info);
            const QString sidecarPath = data.filePath(kProjectId + ".json");
            {
                QFile sidecar(sidecarPath);
                ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly | QIODevice::Truncate));
                sidecar.write(damage.sidecar);
            }

            const QString shot = QStringLiteral("startup-details-unread-") + (signedIn ? "in-" : "out-") +
                                 QString::fromLatin1(damage.name).replace(' ', '-');
            const auto routine = RunStart(*harness, shot);
            ASSERT_NE(routine, nullptr);
            EXPECT_TRUE(routine->Error.isEmpty()) << routine->Error.toStdString();
            EXPECT_EQ(harness->Navigation().Names(shell::NavigationService::Layer::Main),
                      signedIn ? QStringList({home, canvas}) : QStringList({canvas}))
                << log.join('\n').toStdString();
            EXPECT_EQ(alerts, QStringList{"The details kept with the work of your last session do not read. The work "
                                          "itself is whole and opens as \"" + damage.opensAs + "\"."});
            auto* editor = qobject_cast<testpages::ProbeViewModel*>(harness->Navigation().TopViewModel());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->lastParameters.GetValue<QString>(QStringLiteral("SetNewProjectName")), damage.opensAs);
            EXPECT_EQ(editor->lastParameters.GetValue<QString>(QStringLiteral("CraftingProjectID")), kProjectId);
            // The work stays where the editor goes on writing it, its sidecar readable again.
            QFile document(data.filePath(kProjectId + ".kyx"));
            ASSERT_TRUE(document.open(QIODevice::ReadOnly));
            EXPECT_EQ(document.readAll(), kyx);
            EXPECT_EQ(store->GetAutoSaveFileInfo(kProjectId).Name, damage.opensAs);
            QFile rewritten(sidecarPath);
            ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
            EXPECT_TRUE(cloud::ProjectInformation::FromJson(rewritten.readAll(), QTimeZone::systemTimeZone()));
            // The damaged sidecar is kept as it was.
            QFile kept(data.filePath("work-that-did-not-open/" + kProjectId + ".json"));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), damage.sidecar);
            // Home's list: every card that reads.
            QStringList titles;
            for (const auto& card : Wait(store->GetLocalFiles()))
                titles << card->Title();
            titles.sort();
            EXPECT_EQ(titles, QStringList({"Garden sign", "Tea towel"}));
            harness->Screenshot(shot);
            ClearKeyring(*harness);
        }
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
