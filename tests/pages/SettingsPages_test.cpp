// The settings hub and its pages offscreen over the local cloud on
// 127.9.190: every row by click and back, the Quick Start row by the
// configuration, the unit choices, the links, signing out (asking first
// about unsaved work) and the update check (screenshots settings-*.png,
// user-settings-*, app-settings-*, about-*).
#include "SettingsPagesSupport.h"

#include "HttpStatus.h"

#include "cloud/files/FilesCommonActionsService.h"
#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"

namespace {

using account_pages::kHome;
using settings_pages::SettingsPagesTest;

class SettingsPagesClicksTest : public SettingsPagesTest {
public:
    // The rows of the hub shown now, top to bottom, with their top edges.
    QStringList ShownRows(QList<qreal>* tops = nullptr) {
        QStringList shown;
        for (const char* name : {"userSettingsRow", "appSettingsRow", "quickStartRow", "aboutRow"}) {
            QQuickItem* row = harness.Find(QString::fromLatin1(name));
            if (row && row->isVisible()) {
                shown << QString::fromLatin1(name);
                if (tops)
                    *tops << row->mapToScene({0, 0}).y();
            }
        }
        return shown;
    }
};

TEST_F(SettingsPagesClicksTest, EachRowOpensItsPageAndEachBackArrowReturns) {
    SignInAs(kEmail, kPassword);
    OpenSettingsFromHome();
    EXPECT_EQ(Pages(), (QStringList{kHome, "SettingsPage"}));
    EXPECT_EQ(ShownRows(), (QStringList{"userSettingsRow", "appSettingsRow", "aboutRow"}));
    EXPECT_EQ(Item("headerTitle")->property("text").toString(), "Settings");
    ShootAllLooks(QStringLiteral("settings"));

    struct Road {
        const char* row;
        QString page;
        QString shots;
    };
    const Road roads[] = {{"userSettingsRow", "UserSettingsPage", "user-settings"},
                          {"appSettingsRow", "AppSettingsPage", "app-settings"},
                          {"aboutRow", "AboutPage", "about"}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.row);
        ClickItem(road.row);
        ASSERT_TRUE(WaitForPage(road.page));
        EXPECT_EQ(Pages(), (QStringList{kHome, "SettingsPage", road.page}));
        if (road.page == "UserSettingsPage") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return Item("emailLabel")->property("text").toString() == kEmail; }, 10000));
        }
        ShootAllLooks(road.shots);
        ClickItem("backArrow");
        ASSERT_TRUE(WaitForPage("SettingsPage"));
    }

    // About leads on to the licence page, whose back arrow returns to About.
    ClickItem("aboutRow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    ClickItem("licenseRow");
    ASSERT_TRUE(WaitForPage("LicensePage"));
    EXPECT_EQ(Pages(), (QStringList{kHome, "SettingsPage", "AboutPage", "LicensePage"}));
    ClickItem("backArrow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    ClickItem("backArrow");
    ASSERT_TRUE(WaitForPage("SettingsPage"));
    ClickItem("backArrow");
    ASSERT_TRUE(WaitForPage(kHome));
    EXPECT_EQ(Pages(), QStringList{kHome});
}

TEST_F(SettingsPagesClicksTest, TheQuickStartRowShowsOnlyWhileTheConfigurationSaysTrueAndLeavesNoGap) {
    struct Case {
        std::optional<QString> value; // none: the embedded configuration's
        bool shown;
    };
    const Case cases[] = {{std::nullopt, false}, {"true", true}, {"TRUE", true}, {"True", true},
                          {"false", false},      {"", false},    {"yes", false}};
    for (const Case& c : cases) {
        const std::string label = c.value.value_or("(embedded)").toStdString();
        configuration->overrides.clear();
        if (c.value)
            configuration->overrides.insert(QStringLiteral("show_quickstart"), *c.value);
        OpenSettingsFromHome();
        QList<qreal> tops;
        const QStringList rows = ShownRows(&tops);
        EXPECT_EQ(rows, (c.shown ? QStringList{"userSettingsRow", "appSettingsRow", "quickStartRow", "aboutRow"}
                                 : QStringList{"userSettingsRow", "appSettingsRow", "aboutRow"}))
            << label;
        for (int i = 1; i < tops.size(); ++i)
            EXPECT_EQ(tops[i] - tops[i - 1], 56) << label << " row " << i;
        if (c.value == "true")
            harness.Screenshot(QStringLiteral("settings-with-quick-start"));
    }
}

TEST_F(SettingsPagesClicksTest, TheLinksOpenTheirAddressesInTheBrowserAndThePageStays) {
    preferences->Set(shell::PreferencesKeys::ServiceWebsiteUrl,
                     QStringLiteral("https://www.maker.example:8443/pages/help?hcUrl=%2Fen-US"));
    preferences->Set(shell::PreferencesKeys::AccountWebsiteUrl, QStringLiteral("https://account.maker.example/x"));
    configuration->overrides.insert(QStringLiteral("show_quickstart"), QStringLiteral("true"));
    OpenSettingsFromHome();
    ClickItem("quickStartRow");
    ClickItem("userSettingsRow");
    ASSERT_TRUE(WaitForPage("UserSettingsPage"));
    ClickItem("editAccountButton");
    ClickItem("backArrow");
    ASSERT_TRUE(WaitForPage("SettingsPage"));
    ClickItem("aboutRow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    ClickItem("privacyPolicyRow");
    // The local cloud's endpoints file names the web site (its help service) and
    // the account web site (its account service) over the preferences, and the
    // local cloud serves a page at each address.
    const QString site = server->Origin(cloudtest::Service::Help);
    EXPECT_EQ(browser.opened, (QStringList{site + "/knowledge-center",
                                           server->Origin(cloudtest::Service::Account) +
                                               "/en-us/my-account/#/my-account/my-details",
                                           site + "/privacy-policy"}));
    for (const QString& address : browser.opened)
        EXPECT_EQ(testing_support::HttpStatusOf(address), 200) << address.toStdString();
    EXPECT_EQ(Pages(), (QStringList{kHome, "SettingsPage", "AboutPage"}));
}

TEST_F(SettingsPagesClicksTest, WithoutABrowserThePrivacyPolicySaysItCannotBeOpened) {
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    OpenSettingsFromHome();
    ClickItem("aboutRow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    ClickItem("privacyPolicyRow");
    EXPECT_EQ(Alerts(), QStringList{"|No web browser could open the page. Its address is " +
                                    server->Origin(cloudtest::Service::Help) + "/privacy-policy|OK"});
    EXPECT_EQ(Pages(), (QStringList{kHome, "SettingsPage", "AboutPage"}));
}

TEST_F(SettingsPagesClicksTest, TheUnitChoicesFollowTheStoredUnitAndAClickChangesIt) {
    QStringList seen; // "Units" as the message's receiver reads it
    QObject receiver;
    messages->Subscribe(&receiver, QStringLiteral("MeasurementChanged"),
                        [&](const QVariant&) { seen << preferences->Get(shell::PreferencesKeys::Units, "mm"); });
    const auto selected = [&](const char* choice) { return Item(choice)->property("selected").toBool(); };
    struct Case {
        std::optional<QString> stored;
        bool mm, inch;
    };
    for (const Case& c : {Case{std::nullopt, true, false}, Case{"inch", false, true}, Case{"MM", false, false}}) {
        const std::string label = c.stored.value_or("(absent)").toStdString();
        seen.clear();
        if (c.stored)
            preferences->Set(shell::PreferencesKeys::Units, *c.stored);
        else
            preferences->Remove(shell::PreferencesKeys::Units);
        OpenSettingsFromHome();
        ClickItem("appSettingsRow");
        ASSERT_TRUE(WaitForPage("AppSettingsPage"));
        EXPECT_EQ(selected("mmChoice"), c.mm) << label;
        EXPECT_EQ(selected("inchChoice"), c.inch) << label;

        ClickItem("inchChoice");
        EXPECT_TRUE(selected("inchChoice")) << label;
        EXPECT_FALSE(selected("mmChoice")) << label;
        EXPECT_EQ(preferences->Get(shell::PreferencesKeys::Units, ""), "inch") << label;
        ClickItem("inchChoice"); // already chosen: no message
        ClickItem("mmChoice");
        EXPECT_TRUE(selected("mmChoice")) << label;
        EXPECT_FALSE(selected("inchChoice")) << label;
        const QString before = c.stored.value_or("mm");
        EXPECT_EQ(seen, (before == "inch" ? QStringList{"inch"} : QStringList{before, "inch"})) << label;
    }
    // Back and in again: the stored unit is still the one chosen.
    ClickItem("inchChoice");
    ClickItem("backArrow");
    ClickItem("appSettingsRow");
    ASSERT_TRUE(WaitForPage("AppSettingsPage"));
    EXPECT_TRUE(selected("inchChoice"));
}

TEST_F(SettingsPagesClicksTest, SignOutByClickEndsOnTheLoginPageAlone) {
    SignInAs(kEmail, kPassword);
    OpenSettingsFromHome();
    ClickItem("userSettingsRow");
    ASSERT_TRUE(WaitForPage("UserSettingsPage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item("emailLabel")->property("text").toString() == kEmail; }, 10000));
    ClickItem("signOutButton");
    ASSERT_TRUE(WaitForPage("LoginPage"));
    EXPECT_EQ(Pages(), QStringList{"LoginPage"});
    EXPECT_EQ(Stored(StorageKeys::SessionToken), std::nullopt);
    QTest::qWait(300); // the cloud's own logout, not waited for, ends
}

TEST_F(SettingsPagesClicksTest, SignOutWithUnsavedWorkAsksFirstAndCancelStaysSignedIn) {
    // The real question over the real project store, as leaving the editor asks it.
    const QString storeFolder = folder.filePath(QStringLiteral("store"));
    const QString id = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3302");
    std::shared_ptr<cloud::RecentFilesService> projects;
    makeClosePrompt = [&](shell::ServiceRegistry& r) {
        cloud::RecentFilesContext stored;
        stored.rootFolder = storeFolder;
        stored.clock = core::SystemClock::shared();
        projects = std::make_shared<cloud::RecentFilesService>(r.resolve<shell::IPageDialogService>(), nullptr,
                                                               r.resolve<shell::II18n>(), stored);
        cloud::FilesCommonActionsContext context;
        context.clock = core::SystemClock::shared();
        context.shownPage = [this] {
            return cloud::ShownPage{harness.Navigation().TopName(), harness.Navigation().TopViewModel()};
        };
        return std::make_shared<cloud::FilesCommonActionsService>(
            r.resolve<shell::II18n>(), r.resolve<shell::IPageDialogService>(), r.resolve<shell::IDialogService>(),
            nullptr, preferences, projects, context);
    };
    SignInAs(kEmail, kPassword);
    OpenSettingsFromHome();
    ClickItem("userSettingsRow");
    ASSERT_TRUE(WaitForPage("UserSettingsPage"));
    ASSERT_NE(projects, nullptr);
    // The editor's working copy of an edited project.
    cloud::ProjectInformation info;
    info.Name = QStringLiteral("Garden sign");
    info.Type = QStringLiteral("kyx");
    projects->WriteWorkingPair(id, "<kyx edited/>", info);
    preferences->Set(QStringLiteral("CraftingProjectID"), id);
    preferences->Set(QStringLiteral("ProjectName"), QStringLiteral("Garden sign"));

    struct Answer {
        const char* button;
        const char* page; // where signing out leaves the user
        bool signedIn;
    };
    for (const Answer& answer : {Answer{"closeDocumentCancel", "UserSettingsPage", true},
                                 Answer{"closeDocumentSave", "LoginPage", false}}) {
        SCOPED_TRACE(answer.button);
        ClickItem("signOutButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Item("closeDocumentMessage") != nullptr; }, 5000))
            << "signing out asks about the unsaved work";
        EXPECT_EQ(Item("closeDocumentMessage")->property("text").toString(), "Do you want to save your changes?");
        harness.Settle();
        harness.Screenshot(QStringLiteral("user-settings-sign-out-question"));
        ClickItem(answer.button);
        ASSERT_TRUE(WaitForPage(QString::fromLatin1(answer.page)));
        QTest::qWait(300);
        EXPECT_EQ(harness.Navigation().CurrentPageName(), answer.page);
        EXPECT_EQ(Stored(StorageKeys::SessionToken).has_value(), answer.signedIn);
    }
    // Saved: the project waits in the store as a saved project, the working copy gone.
    EXPECT_FALSE(projects->HasAutoSaveFile(id));
    EXPECT_EQ(QDir(storeFolder + "/ready-to-sync").entryList({"*.json"}, QDir::Files).size(), 1);
}

TEST_F(SettingsPagesClicksTest, CheckForUpdatesOffersTheDownloadOrSaysThereIsNoneOrStaysQuiet) {
    const QString download =
        QStringLiteral("https://%1/stitchwork/setup").arg(QUrl(server->Origin(cloudtest::Service::Download)).host());
    const auto fault = [&](int status, QByteArray body) {
        Fault(cloudtest::Service::Download, QStringLiteral("/updatecheck/uwp/"), [&](cloudtest::FaultScript& s) {
            s.status = status;
            s.body = body;
        });
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString answer; // the button clicked on the sheet or alert; none: nothing shows
        QString shown;
        QStringList opened;
    };
    const std::vector<Case> cases = {
        {"200, Download", [&] { server->AppUpdates().SetLive(cloudtest::AppUpdateOffer{"9.0.0.0", download}); },
         "alertCancel", "An update is available. Please click below to download it.||Download|Cancel", {download}},
        {"200, Cancel", [&] { server->AppUpdates().SetLive(cloudtest::AppUpdateOffer{"9.0.0.0", download}); },
         "alertDestroy", "An update is available. Please click below to download it.||Download|Cancel", {}},
        {"200 without an address", [&] { fault(200, R"({"versionNumber":"9.0.0.0"})"); }, {}, {}, {}},
        {"204", [&] { server->AppUpdates().SetLive(std::nullopt); }, "alertCancel",
         "|No update was found. Your software is up-to-date.|OK|", {}},
        {"500", [&] { fault(500, "{}"); }, {}, {}, {}},
        {"unreachable", [&] { server->CloseListener(cloudtest::Service::Download); }, {}, {}, {}},
    };
    OpenSettingsFromHome();
    ClickItem("aboutRow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    auto& sheets = harness.Services().PageDialogs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser.opened.clear();
        server->ClearScripts();
        server->ClearLog();
        c.arrange();
        ClickItem("checkForUpdates");
        if (!c.answer.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheets.OpenCount() > 0; }, 10000));
            harness.Screenshot(QStringLiteral("about-update-%1").arg(QString::fromLatin1(c.name).section(',', 0, 0)));
            EXPECT_EQ(testing_support::AnswerTopAlert(harness, {"alertTitle", "alertMessage", "alertCancel", "alertDestroy"},
                                                      c.answer),
                      c.shown);
        } else {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !server->Requests(cloudtest::Service::Download).empty() || c.name == std::string("unreachable"); },
                10000));
            QTest::qWait(c.name == std::string("unreachable") ? 3000 : 500);
        }
        harness.Settle();
        EXPECT_EQ(sheets.OpenCount(), 0);
        EXPECT_EQ(browser.opened, c.opened);
        EXPECT_EQ(CurrentPage(), "AboutPage");
    }
}

} // namespace
