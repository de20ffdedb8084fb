// The application started as main() starts it on a fresh profile against the
// local cloud: a newcomer reaches the intro, signs in by clicks and lands on
// the crafting home page, where the first-run questions come one at a time;
// signing out and in again asks neither again; the next start goes straight
// there, and the recent files panel lists what the account keeps in the vault.
#include "AppStart.h"
#include "../editor/PackageTestSupport.h"
#include "PrivateBus.h"
#include "SecretService.h"
#include "TestPaths.h"
#include "WaitTask.h"

#include "CloudTestServer.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/vault/Vault2API.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/WindowServices.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kHome = QStringLiteral("CraftingMachineHomePage");
const QString kSamplesQuestion =
    QStringLiteral("New crafting samples and shapes are available. Do you want to download and install them now?");
const QByteArray kSamplesList = R"([{"type": 1, "name": "square", "shape_paths_data": ["M0 0 H4 V4 Z"]}])";

class Road {
public:
    explicit Road(StartedApp& started) : m_app(*started.app), m_window(*started.app->Window()) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QString Page() const { return m_app.Services().Navigation().CurrentPageName(); }
    bool Reaches(const QString& page) {
        const bool reached = QTest::qWaitFor([&] { return Page() == page; }, 20000);
        EXPECT_TRUE(reached) << "on " << Page().toStdString() << " instead of " << page.toStdString();
        EXPECT_EQ(m_app.Services().Navigation().Names(shell::NavigationService::Layer::Main).size(), 1);
        return reached;
    }
    QQuickItem* Item(const QString& name) {
        QQuickItem* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = Shown(m_window.contentItem(), name)) != nullptr; }, 10000);
        EXPECT_NE(found, nullptr) << name.toStdString() << " is not shown";
        return found;
    }
    // A tap after the application's double-tap window, so it always counts.
    void Click(const QString& name) { Click(Item(name)); }
    void Click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    void Type(const QString& entry, const QString& text) {
        Click(entry);
        for (const QChar c : text)
            QTest::keyClick(&m_window, c.toLatin1());
    }
    // The alert shown within the time: its message, answered by the button.
    QString AnswerAlert(const QString& button, int withinMs = 10000) {
        auto& alerts = m_app.Services().PageDialogs();
        if (!QTest::qWaitFor([&] { return alerts.OpenCount() > 0; }, withinMs))
            return QString();
        const QQuickItem* message = Shown(alerts.TopView(), QStringLiteral("alertMessage"));
        const QString text = message ? message->property("text").toString() : QString();
        const int open = alerts.OpenCount();
        Click(Shown(alerts.TopView(), button));
        EXPECT_TRUE(QTest::qWaitFor([&] { return alerts.OpenCount() < open; }, 5000));
        return text;
    }
    int OpenAlerts() { return m_app.Services().PageDialogs().OpenCount(); }
    // Past the home page's package checks (a second after it is made), with their answers.
    bool AlertWithin(int ms) { return QTest::qWaitFor([&] { return OpenAlerts() > 0; }, ms); }
    // Shown now, without waiting.
    bool Showing(const QString& name) { return Shown(m_window.contentItem(), name) != nullptr; }

    // The titles of the recent files panel's cards, once it shows any.
    QStringList Cards() {
        QStringList titles;
        (void)QTest::qWaitFor(
            [&] {
                titles.clear();
                for (int i = 0; QQuickItem* card = Shown(m_window.contentItem(), QStringLiteral("fileCard_%1").arg(i));
                     ++i) {
                    if (QObject* model = card->property("card").value<QObject*>())
                        titles << model->property("Title").toString();
                }
                return !titles.isEmpty();
            },
            20000);
        return titles;
    }

    void Screenshot(const QString& name) {
        QTest::qWait(500); // pictures arrive over the network
        const QString path = QDir(testing_support::ArtifactsPath(QStringLiteral("/app"))).filePath(name + ".png");
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(m_window.grabWindow().save(path));
    }

private:
    app::App& m_app;
    QQuickWindow& m_window;
};

TEST(StartupRoadTest, ANewcomerSignsInByClicksAndTheNextStartOpensTheHomePageWithTheVaultsFiles) {
    SKIP_WITHOUT_KEYRING();
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.189");
    cloudtest::CloudTestServer server(options);
    ASSERT_TRUE(server.IsRunning());
    const QString email = QStringLiteral("demo@stitchwork.test");
    const QString password = QStringLiteral("Engine#1843");
    ASSERT_TRUE(server.Accounts().Register("Demo", "User", email, password, password).isEmpty());
    server.Packages().Publish(QStringLiteral("csamples"),
                              {QStringLiteral("3"), MakeZip({{QStringLiteral("shapes-samples-list.json"), kSamplesList}})});
    QTemporaryDir dir;
    const QString endpoints = QDir(dir.path()).filePath("endpoints.json");
    ASSERT_TRUE(server.WriteEndpointsFile(endpoints));
    qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toUtf8());
    testing_support::PrivateBus bus;
    // The application's own keyring item, emptied before and after.
    auto keyring = std::make_shared<cloud::KeychainSecureStorage>(QStringLiteral("Stitchwork"));
    testing_support::Wait(keyring->RemoveAllAsync());

    // A file the account keeps in the vault, put there as another device would.
    {
        QFile kyx(testing_support::TestDataPath(QStringLiteral("/editor/canvas-fixture.kyx")));
        QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/dot-8x8.png")));
        ASSERT_TRUE(kyx.open(QIODevice::ReadOnly) && png.open(QIODevice::ReadOnly));
        // With a picture of its own, as a saved project has.
        const QByteArray project = kyx.readAll().replace("base64,\"", "base64," + png.readAll().toBase64() + '"');
        cloud::RestClientServices services;
        services.session = std::make_shared<cloud::SessionTokenHolder>();
        services.session->SetToken(server.Accounts().Login(email, password)->token);
        auto preferences = std::make_shared<shell::SettingsPreferences>(QDir(dir.path()).filePath("uploader.ini"));
        cloud::Vault2API vault(keyring, std::make_shared<cloud::VaultApiSetup>(preferences), services);
        ASSERT_TRUE(testing_support::Wait(vault.UploadFile(QStringLiteral("Garden sign.kyx"), project)));
    }

    {
        SCOPED_TRACE("a newcomer");
        StartedApp started = StartApp(dir.path(), bus.Connection());
        ASSERT_EQ(started.shown, true);
        Road road(started);
        ASSERT_TRUE(road.Reaches(QStringLiteral("AppIntroPage")));
        road.Screenshot(QStringLiteral("startup-road-intro"));
        road.Click(QStringLiteral("signInButton"));
        ASSERT_TRUE(road.Reaches(QStringLiteral("LoginPage")));
        road.Type(QStringLiteral("emailEntry"), email);
        road.Type(QStringLiteral("passwordEntry"), password);
        road.Screenshot(QStringLiteral("startup-road-login"));
        road.Click(QStringLiteral("signInButton"));
        ASSERT_TRUE(road.Reaches(kHome));
        // A fresh profile is asked for its units first, and nothing else
        // while that question is open; the answer is kept.
        ASSERT_NE(road.Item(QStringLiteral("requestDefaultsOk")), nullptr);
        QTest::qWait(2500); // past the start of the package checks
        EXPECT_EQ(road.OpenAlerts(), 0) << "no question over the units question";
        road.Screenshot(QStringLiteral("startup-road-units"));
        road.Click(QStringLiteral("requestDefaultsImperial"));
        road.Click(QStringLiteral("requestDefaultsOk"));
        // Then the samples download, which the newcomer takes.
        EXPECT_EQ(road.AnswerAlert(QStringLiteral("alertAccept")), kSamplesQuestion);
        EXPECT_EQ(road.Cards(), QStringList{QStringLiteral("Garden sign")});
        EXPECT_FALSE(road.AlertWithin(3000));

        // Settings, User Settings, Sign Out, and the same account again.
        road.Click(QStringLiteral("menu_Settings"));
        road.Click(QStringLiteral("userSettingsRow"));
        road.Click(QStringLiteral("signOutButton"));
        ASSERT_TRUE(road.Reaches(QStringLiteral("LoginPage")));
        if (road.Item(QStringLiteral("emailEntry"))->property("text").toString().isEmpty())
            road.Type(QStringLiteral("emailEntry"), email);
        road.Type(QStringLiteral("passwordEntry"), password);
        road.Click(QStringLiteral("signInButton"));
        ASSERT_TRUE(road.Reaches(kHome));
        EXPECT_EQ(road.Cards(), QStringList{QStringLiteral("Garden sign")});
        EXPECT_FALSE(road.AlertWithin(3000)) << "the samples were taken: not offered again";
        EXPECT_FALSE(road.Showing(QStringLiteral("requestDefaultsOk"))) << "the units were chosen: not asked again";
        road.Screenshot(QStringLiteral("startup-road-second-sign-in"));
    }
    const QSettings settings(QDir(dir.path()).filePath("settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Units").toString(), QStringLiteral("inch"));

    {
        SCOPED_TRACE("the next start");
        StartedApp started = StartApp(dir.path(), bus.Connection());
        ASSERT_EQ(started.shown, true);
        Road road(started);
        ASSERT_TRUE(road.Reaches(kHome));
        EXPECT_FALSE(road.AlertWithin(3000));
        EXPECT_EQ(road.Cards(), QStringList{QStringLiteral("Garden sign")});
        road.Screenshot(QStringLiteral("startup-road-home"));
        EXPECT_EQ(Shown(started.app->Window()->contentItem(), QStringLiteral("requestDefaultsOk")), nullptr);
    }

    testing_support::Wait(keyring->RemoveAllAsync());
    qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
}

} // namespace
