// The application started as main() starts it on a fresh profile against the
// local cloud: a newcomer reaches the intro; with a saved session the next
// start goes straight to the crafting home page.
#include "AppStart.h"
#include "PrivateBus.h"
#include "SecretService.h"
#include "WaitTask.h"

#include "CloudTestServer.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "shell/navigation/WindowServices.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Off: with a saved session the home page's first vault search never gets an
// answer from the local cloud, and the request still in flight at exit leaks.
TEST(StartupRoadTest, DISABLED_ANewcomerReachesTheIntroAndASavedSessionTheHomePage) {
    SKIP_WITHOUT_KEYRING();
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.189");
    cloudtest::CloudTestServer server(options);
    ASSERT_TRUE(server.IsRunning());
    const QString email = QStringLiteral("ada@example.test");
    const QString password = QStringLiteral("Engine#1843");
    ASSERT_TRUE(server.Accounts().Register("Ada", "Lovelace", email, password, password).isEmpty());
    QTemporaryDir dir;
    const QString endpoints = QDir(dir.path()).filePath("endpoints.json");
    ASSERT_TRUE(server.WriteEndpointsFile(endpoints));
    qputenv("STITCHWORK_CLOUD_ENDPOINTS", endpoints.toUtf8());
    testing_support::PrivateBus bus;
    // The application's own keyring item, emptied before and after.
    auto keyring = std::make_shared<cloud::KeychainSecureStorage>(QStringLiteral("Stitchwork"));
    testing_support::Wait(keyring->RemoveAllAsync());

    const auto reached = [&](const QString& page) {
        StartedApp started = StartApp(dir.path(), bus.Connection());
        EXPECT_EQ(started.shown, true);
        auto& navigation = started.app->Services().Navigation();
        EXPECT_TRUE(QTest::qWaitFor([&] { return navigation.CurrentPageName() == page; }, 20000))
            << "reached " << navigation.CurrentPageName().toStdString();
        EXPECT_EQ(navigation.Names(shell::NavigationService::Layer::Main).size(), 1);
    };
    reached(QStringLiteral("AppIntroPage"));

    testing_support::Wait(keyring->SetAsync(cloud::SecureStorageExtensions::SessionToken,
                                            server.Accounts().Login(email, password)->token));
    reached(QStringLiteral("CraftingMachineHomePage"));

    testing_support::Wait(keyring->RemoveAllAsync());
    qunsetenv("STITCHWORK_CLOUD_ENDPOINTS");
}

} // namespace
