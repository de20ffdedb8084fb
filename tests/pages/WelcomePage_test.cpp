// The welcome page and its view model offscreen: the arrival steps (pushed
// designs hooked, the units question, the analytics consent), the crafting
// entry, the greeting, the tiles and where they lead.
#include "StartupTestSupport.h"

#include "AlertAnswers.h"
#include "ProbeViewModel.h"
#include "PushTestSupport.h"

#include "app/AppNavigationTable.h"
#include "cloud/messages/LarkspurMessageReceiver.h"
#include "cloud/secure/Auth.h"
#include "pages/startup/WelcomePageViewModel.h"
#include "shell/config/RemoteConfigFallback.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/dialogs/DialogService.h"
#include "shell/navigation/NavigationService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace startup_support;
using pages::WelcomePageViewModel;
using shell::NavigationService;
using testing_support::QuickHarness;
using testing_support::Wait;

namespace {


// The embedded remote configuration with "prompt_analytics" set to `prompt`.
QString ConfigWithPrompt(const QTemporaryDir& dir, const QString& prompt) {
    QDirIterator files(QString::fromLatin1(shell::RemoteConfigFallback::ResourceFolder), QDir::Files);
    while (files.hasNext()) {
        files.next();
        QFile::copy(files.filePath(), dir.filePath(files.fileName()));
    }
    QFile flag(dir.filePath("Stitchwork.Resources.RemoteConfigFallback.prompt_analytics.BOOLEAN"));
    flag.remove();
    EXPECT_TRUE(flag.open(QIODevice::WriteOnly));
    flag.write(prompt.toUtf8());
    return dir.path();
}

class WelcomePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_KEYRING();
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(server.Accounts().Register("Ada", "Lovelace", kEmail, kPassword, kPassword).isEmpty());
    }

    std::unique_ptr<QuickHarness> MakeHarness(const QString& configFolder = {}) {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* welcome = app.findPage("WelcomePage");
        EXPECT_NE(welcome, nullptr);
        table.page(welcome->name, welcome->module, welcome->type, welcome->makeViewModel);
        const auto* units = app.findDialog("RequestDefaultsModal");
        table.dialog(units->name, units->module, units->type, units->makeViewModel);
        for (const char* name : {"CraftingMachineHomePage", "CraftingMachineCanvasPage", "SettingsPage"}) {
            const QString page = QString::fromLatin1(name);
            table.page(page, "Stitchwork.TestPages", "ProbePage", [this, page](shell::ServiceRegistry&) {
                return std::make_unique<testpages::ProbeViewModel>(page, log);
            });
        }
        table.navigationContainer();
        const QString keyring = testing_support::KeyringServiceName("welcome");
        auto harness = std::make_unique<QuickHarness>(
            std::move(table), [keyring, configFolder](shell::ServiceRegistry& r, const QString& folder) {
                RegisterCloud(r, folder, keyring);
                if (!configFolder.isEmpty())
                    r.addSingleton<shell::IRemoteConfig, shell::RemoteConfigStatic>([configFolder](shell::ServiceRegistry&) {
                        return std::make_shared<shell::RemoteConfigStatic>(configFolder);
                    });
                r.addSingleton<cloud::IAuth, cloud::Auth>([](shell::ServiceRegistry& r) {
                    return std::make_shared<cloud::Auth>(r.resolve<cloud::IApi>(), r.resolve<cloud::ISecureStorage>(),
                                                         r.resolve<core::IPreferences>());
                });
                r.addSingleton<cloud::ILarkspurMessageReceiver, cloud::LarkspurMessageReceiver>(
                    [](shell::ServiceRegistry& r) {
                        return std::make_shared<cloud::LarkspurMessageReceiver>(
                            r.resolve<cloud::ISecureStorage>(), r.resolve<cloud::IApi>(),
                            std::make_shared<cloud::ApiConfig>(r.resolve<core::IPreferences>()));
                    });
            });
        PointAt(*harness->Registry().resolve<core::IPreferences>(), server);
        // Signed in, with the account's record kept on the device.
        Wait(harness->Registry().resolve<cloud::ISecureStorage>()->SetAsync(
            cloud::SecureStorageExtensions::SessionToken, server.Accounts().Login(kEmail, kPassword)->token));
        Wait(harness->Registry().resolve<cloud::IApi>()->InitializeAsync());
        EXPECT_TRUE(Wait(harness->Registry().resolve<cloud::IAuth>()->GetUserAsync(true)).has_value());
        return harness;
    }

    // Shows the page and waits until it has loaded the user.
    WelcomePageViewModel* Open(QuickHarness& harness, const shell::NavigationParameters& parameters = {}) {
        EXPECT_TRUE(harness.Navigate("/NavigationPage/WelcomePage", parameters).Success);
        auto* vm = qobject_cast<WelcomePageViewModel*>(harness.Navigation().TopViewModel());
        EXPECT_TRUE(vm && QTest::qWaitFor([vm] { return vm->User().has_value(); }, 5000));
        return vm;
    }

    cloudtest::CloudTestServer server{OnBlock()};
    QStringList log;
};

TEST_F(WelcomePageTest, ArrivalAsksForUnitsThenSettlesAnalyticsOnce) {
    struct Case {
        const char* prompt;
        QString answer; // the analytics alert's button; none: no alert expected
        bool consent;
    };
    for (const Case& c : {Case{"false", {}, true}, Case{"True", "alertCancel", false}, Case{"true", "alertAccept", true}}) {
        SCOPED_TRACE(c.prompt);
        QTemporaryDir config;
        auto harness = MakeHarness(ConfigWithPrompt(config, QString::fromLatin1(c.prompt)));
        auto preferences = harness->Registry().resolve<core::IPreferences>();
        auto& dialogs = harness->Services().Dialogs();
        auto& alerts = harness->Services().PageDialogs();
        WelcomePageViewModel* vm = Open(*harness);
        ASSERT_NE(vm, nullptr);
        EXPECT_TRUE(vm->IsHookedForDesigns());
        // First the units question, asked once the user's record is in; nothing else until it closes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().size() == 1; }, 5000));
        EXPECT_EQ(dialogs.OpenDialogs(), QStringList{"RequestDefaultsModal"});
        EXPECT_TRUE(vm->User().has_value());
        EXPECT_EQ(alerts.OpenCount(), 0);
        EXPECT_TRUE(preferences->Get(QString::fromLatin1(WelcomePageViewModel::FirstLoad), true));
        harness->Click(harness->Find("requestDefaultsImperial", dialogs.TopView()));
        harness->Click(harness->Find("requestDefaultsOk", dialogs.TopView()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().isEmpty(); }, 5000));
        EXPECT_TRUE(preferences->Get("DefaultDefined", false));
        EXPECT_EQ(preferences->Get("Units", QString()), "inch");
        if (!c.answer.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.OpenCount() == 1; }, 5000));
            EXPECT_EQ(testing_support::AnswerTopAlert(*harness, {"alertTitle", "alertMessage", "alertAccept", "alertCancel"},
                                                      c.answer),
                      "|Send analytics data?|OK|Deny");
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !preferences->Get(QString::fromLatin1(WelcomePageViewModel::FirstLoad), true); }, 5000));
        EXPECT_EQ(preferences->Get("SendAnonymousData", !c.consent), c.consent);

        // Settled: the next arrival only hooks.
        vm = Open(*harness);
        ASSERT_NE(vm, nullptr);
        QTest::qWait(300);
        EXPECT_TRUE(dialogs.OpenDialogs().isEmpty());
        EXPECT_EQ(alerts.OpenCount(), 0);
        EXPECT_TRUE(vm->IsHookedForDesigns());
        // Covered by another page it listens no more.
        ASSERT_TRUE(Wait(harness->Navigation().NavigateAsync("SettingsPage")).Success);
        EXPECT_FALSE(vm->IsHookedForDesigns());
    }
}

TEST_F(WelcomePageTest, APageToldNotToListenHooksNothing) {
    auto harness = MakeHarness();
    auto preferences = harness->Registry().resolve<core::IPreferences>();
    preferences->Set("DefaultDefined", true);
    preferences->Set(QString::fromLatin1(WelcomePageViewModel::FirstLoad), false);
    shell::NavigationParameters parameters;
    parameters.Add("DontHookForLarkspurMessages", QStringList{"WelcomePage"});
    WelcomePageViewModel* vm = Open(*harness, parameters);
    ASSERT_NE(vm, nullptr);
    EXPECT_FALSE(vm->IsHookedForDesigns());
}

TEST_F(WelcomePageTest, CraftingOpensTheLastProjectOrTheHomePage) {
    struct Case {
        const char* name;
        bool autosave;
        QStringList stack;
    };
    for (const Case& c : {Case{"no project", false, {"WelcomePage", "CraftingMachineHomePage"}},
                          Case{"the last project", true,
                               {"WelcomePage", "CraftingMachineHomePage", "CraftingMachineCanvasPage"}}}) {
        SCOPED_TRACE(c.name);
        auto harness = MakeHarness();
        auto preferences = harness->Registry().resolve<core::IPreferences>();
        preferences->Set("DefaultDefined", true);
        preferences->Set(QString::fromLatin1(WelcomePageViewModel::FirstLoad), false);
        if (c.autosave) {
            preferences->Set("CraftingProjectID", kProjectId);
            harness->Registry().resolve<cloud::IRecentFilesService>()->WriteWorkingPair(
                kProjectId, QByteArray::fromStdString(push_support::Kyx(1)), {});
        }
        ASSERT_NE(Open(*harness), nullptr);
        harness->Click(harness->Find("craftingFrame"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return harness->Navigation().Names(NavigationService::Layer::Main) == c.stack; }, 5000))
            << harness->Navigation().Names(NavigationService::Layer::Main).join(',').toStdString();
    }
}

TEST_F(WelcomePageTest, IsPhoneCountsASideUnder640Dp) {
    struct Case {
        QSize pixels;
        double density;
        bool phone;
    };
    for (const Case& c : {Case{{1280, 720}, 1, false}, Case{{1280, 600}, 1, true}, Case{{1920, 1080}, 2, true},
                          Case{{640, 640}, 1, false}, Case{{600, 1280}, 1, true}, Case{{2560, 1600}, 1.5, false}}) {
        EXPECT_EQ(WelcomePageViewModel::IsSmallDisplay({c.pixels, c.density}), c.phone)
            << c.pixels.width() << "x" << c.pixels.height() << " @" << c.density;
    }
    EXPECT_EQ(WelcomePageViewModel::PixelsToDp(1279.f, 2), 639);
}

TEST_F(WelcomePageTest, GreetingTilesAndWhereTheyLead) {
    auto harness = MakeHarness();
    auto preferences = harness->Registry().resolve<core::IPreferences>();
    preferences->Set("DefaultDefined", true);
    preferences->Set(QString::fromLatin1(WelcomePageViewModel::FirstLoad), false);
    WelcomePageViewModel* vm = Open(*harness);
    ASSERT_NE(vm, nullptr);
    const auto i18n = harness->Registry().resolve<shell::II18n>();
    QQuickItem* nameLine = harness->Find("nameLine");
    ASSERT_NE(nameLine, nullptr);
    EXPECT_EQ(nameLine->property("spans").toStringList(),
              (QStringList{i18n->GetString("welcome_hello"), "Ada", " ", "Lovelace"}));
    EXPECT_EQ(nameLine->property("text").toString(), i18n->GetString("welcome_hello") + "Ada Lovelace");
    // No user: the greeting and the separating space only.
    vm->SetUser(std::nullopt);
    EXPECT_EQ(nameLine->property("spans").toStringList(), (QStringList{i18n->GetString("welcome_hello"), "", " ", ""}));

    // Shown tiles (the QR tile among them), the embroidery tile never.
    for (const char* tile : {"designPlacement", "monitor", "qrCode", "photo_designer", "crafting"})
        EXPECT_TRUE(harness->Find(tile)->isVisible()) << tile;
    EXPECT_FALSE(harness->Find("embroidery")->isVisible());

    QQuickItem* page = harness->Navigation().CurrentPage();
    const auto cell = [&](const char* tile, QSize size, bool qr) {
        QVariant result;
        QMetaObject::invokeMethod(page, "cellOf", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, QString(tile)),
                                  Q_ARG(QVariant, size.width()), Q_ARG(QVariant, size.height()), Q_ARG(QVariant, qr));
        const QVariantList pair = result.toList();
        return pair.size() == 2 ? QPoint(pair[1].toInt(), pair[0].toInt()) : QPoint(-1, -1);
    };
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        EXPECT_EQ(cell("photo_designer", size, true), QPoint(1, 1));
        EXPECT_EQ(cell("crafting", size, true), QPoint(0, 2));
        EXPECT_EQ(cell("photo_designer", size, false), QPoint(0, 1));
        EXPECT_EQ(cell("crafting", size, false), QPoint(1, 1));
        EXPECT_EQ(cell("embroidery", size, false), QPoint(0, 2));
        EXPECT_EQ(cell("monitor", size, false), QPoint(1, 0));
        // With the QR tile the page keeps every tile in its cell, and every tile square.
        harness->Resize(size);
        QQuickItem* crafting = harness->Find("crafting");
        QQuickItem* qr = harness->Find("qrCode");
        EXPECT_EQ(crafting->x(), qr->x());
        EXPECT_GT(crafting->y(), qr->y());
        EXPECT_DOUBLE_EQ(crafting->width(), crafting->height());
        for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness->SetTheme(theme);
            harness->Screenshot(QStringLiteral("welcome-%1-%2x%3")
                                    .arg(theme == shell::AppTheme::Dark ? "dark" : "light")
                                    .arg(size.width())
                                    .arg(size.height()));
        }
    }

    // A tile naming a page nobody registered leaves the page shown.
    harness->ExpectWarning("Navigation to \"MonitorPage\" failed");
    harness->Click(harness->Find("monitorFrame"));
    QTest::qWait(200);
    EXPECT_EQ(harness->Navigation().TopName(), "WelcomePage");
    // The settings button opens the settings page above.
    harness->Click(harness->Find("settingsButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().TopName() == "SettingsPage"; }, 3000));
}

} // namespace
