// Where the application finds the cloud: defaults, preferences over them, the
// endpoints file over both, the staging switch at every request and the
// download-test marker.
#include "CloudTestSupport.h"

#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/LibraryApiSetup.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/connectivity/LoopbackCloud.h"
#include "shell/config/DownloadQAService.h"
#include "shell/config/WebSites.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cloudtest;
using cloud::ApiConfig;
using cloud::CloudEndpoints;

namespace {

class CloudEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override { qunsetenv(CloudEndpoints::EnvironmentVariable); }
    void TearDown() override { qunsetenv(CloudEndpoints::EnvironmentVariable); }

    void setEndpoint(const char* name, const QString& value) {
        preferences->Set(QLatin1String(CloudEndpoints::PreferencePrefix) + QLatin1String(name), value);
    }
    void setStaging(bool on) { preferences->Set(QString::fromLatin1(cloud::UseStagingEnvironmentKey), on); }
    QString writeFile(const QByteArray& json) {
        const QString path = dir.filePath(QStringLiteral("endpoints.json"));
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(json);
        file.commit();
        return path;
    }

    QTemporaryDir dir;
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
};

TEST_F(CloudEndpointsTest, DefaultsLiveAndTest) {
    const ApiConfig api(preferences, [] { return false; });
    const cloud::VaultApiSetup vault(preferences);
    const cloud::LibraryApiSetup library(preferences);
    struct Case {
        std::function<QString()> read;
        const char* live;
        const char* test;
    };
    const std::vector<Case> cases = {
        {[&] { return api.LOGIN_URL(); }, "https://account.larkspur.invalid/api/Account/Login",
         "https://account.qa.larkspur.invalid/api/Account/Login"},
        {[&] { return api.RENEW_TOKEN_URL(); }, "https://account.larkspur.invalid/api/account/RenewToken",
         "https://account.qa.larkspur.invalid/api/account/RenewToken"},
        {[&] { return api.AVAILABLE_MACHINE_URLS_NEW_API(); },
         "https://hub.larkspur.invalid/server/rest/clients?online=true",
         "https://hub.qa.larkspur.invalid/server/rest/clients?online=true"},
        {[&] { return api.LARKSPUR_CLIENT_MESSAGE(); }, "https://hub.larkspur.invalid/server/rest/messages/",
         "https://hub.qa.larkspur.invalid/server/rest/messages/"},
        {[&] { return api.CHECK_APP_VERSION_URL(); }, "https://download.larkspur.invalid/updatecheck/uwp/",
         "https://download.larkspur.invalid/updatecheck/uwp/"},
        {[&] { return vault.SEARCH_URL(); }, "https://vault.larkspur.invalid/api/v1/files/search",
         "https://vault.qa.larkspur.invalid/api/v1/files/search"},
        {[&] { return vault.GetThumbnailUrl(QStringLiteral("f 1/../x")); },
         "https://vault.larkspur.invalid/api/v1/files/f%201%2F..%2Fx/thumbnail",
         "https://vault.qa.larkspur.invalid/api/v1/files/f%201%2F..%2Fx/thumbnail"},
        {[&] { return vault.BrowseVaultUrl(); }, "https://vault.larkspur.invalid/", "https://vault.larkspur.invalid/"},
        {[&] { return library.CATEGORIES_URL(); },
         "https://library.larkspur.invalid/api/v2/categories/all?type=crafting",
         "https://library.qa.larkspur.invalid/api/v2/categories/all?type=crafting"},
        {[&] { return library.DESIGN_INFO_URL(); }, "https://library.larkspur.invalid/api/designs/{sku}",
         "https://library.qa.larkspur.invalid/api/designs/{sku}"},
        {[&] { return library.FONTS_INFO_URL(); }, "https://library.larkspur.invalid/api/v2/fonts/{sku}",
         "https://library.qa.larkspur.invalid/api/v2/fonts/{sku}"},
    };
    for (const bool staging : {false, true}) {
        setStaging(staging);
        for (const Case& c : cases)
            EXPECT_EQ(c.read(), QString::fromLatin1(staging ? c.test : c.live));
    }
}

TEST_F(CloudEndpointsTest, PreferencesOverDefaultsAndTheFileOverBoth) {
    const ApiConfig api(preferences, [] { return false; });
    const cloud::VaultApiSetup vault(preferences);
    setEndpoint("LIVE_LOGIN_API_BASE_URL", QStringLiteral("https://pref.example.test/api"));
    setEndpoint("QA_VAULT_BASE_URL", QStringLiteral("https://pref-qa.example.test/v/"));
    EXPECT_EQ(api.LOGIN_URL(), QStringLiteral("https://pref.example.test/api/Account/Login"));
    EXPECT_EQ(api.QA_LOGIN_API_BASE_URL(), QStringLiteral("https://account.qa.larkspur.invalid/api"));
    setStaging(true);
    EXPECT_EQ(vault.ALBUM_URL(), QStringLiteral("https://pref-qa.example.test/v/views"));

    // The file sets live and test alike and wins over the preferences; a
    // change of the file is seen at the next read.
    qputenv(CloudEndpoints::EnvironmentVariable,
            writeFile(R"({"LOGIN_API_BASE_URL":"http://127.0.0.1:1/api","VAULT_BASE_URL":"http://127.0.0.1:2/v1/"})")
                .toUtf8());
    for (const bool staging : {true, false}) {
        setStaging(staging);
        EXPECT_EQ(api.LOGIN_URL(), QStringLiteral("http://127.0.0.1:1/api/Account/Login"));
        EXPECT_EQ(vault.ALBUM_URL(), QStringLiteral("http://127.0.0.1:2/v1/views"));
        // Roles the file leaves out keep the layers below.
        EXPECT_EQ(api.LARKSPUR_HUB_BASE_URL(), staging ? QStringLiteral("https://hub.qa.larkspur.invalid/server/rest")
                                                       : QStringLiteral("https://hub.larkspur.invalid/server/rest"));
    }
    writeFile(R"({"LOGIN_API_BASE_URL":"http://127.0.0.1:3/api/"})");
    EXPECT_EQ(api.LOGIN_API_BASE_URL(), QStringLiteral("http://127.0.0.1:3/api/"));

    // A file that is missing or not an object of texts is ignored as a whole.
    for (const QByteArray& bad : {QByteArray("[1]"), QByteArray("{\"LOGIN_API_BASE_URL\":5}"), QByteArray("{")}) {
        writeFile(bad);
        EXPECT_EQ(api.LOGIN_URL(), QStringLiteral("https://pref.example.test/api/Account/Login")) << bad.constData();
    }
    qputenv(CloudEndpoints::EnvironmentVariable, dir.filePath(QStringLiteral("missing.json")).toUtf8());
    EXPECT_EQ(api.LOGIN_URL(), QStringLiteral("https://pref.example.test/api/Account/Login"));
}

TEST_F(CloudEndpointsTest, TheStagingSwitchTakesEffectAtTheNextRequest) {
    CloudTestServer server(onBlock());
    // Live and test on two listeners, so the log tells which one was asked.
    setEndpoint("LIVE_LOGIN_API_BASE_URL", server.Origin(Service::Account) + QStringLiteral("/api"));
    setEndpoint("QA_LOGIN_API_BASE_URL", server.Origin(Service::Library) + QStringLiteral("/api"));
    const ApiConfig api(preferences);
    ClientSet set;
    auto client = set.make(cloud::SessionHeaders::Authorization);
    for (const bool staging : {false, true, false}) {
        setStaging(staging);
        run(client.PostForm(api.LOGIN_URL(), {{"Email", "a@b.c"}, {"Password", "x"}}));
    }
    const auto log = server.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].service, Service::Account);
    EXPECT_EQ(log[1].service, Service::Library);
    EXPECT_EQ(log[2].service, Service::Account);
    for (const auto& request : log)
        EXPECT_EQ(request.target, QStringLiteral("/api/Account/Login"));
}

TEST_F(CloudEndpointsTest, TheAddressesInUseFollowTheSwitchAndTellALocalCloud) {
    setEndpoint("QA_VAULT_BASE_URL", QStringLiteral("https://vault.example.test/api/v1/"));
    EXPECT_EQ(CloudEndpoints::InUse(*preferences),
              (QStringList{"https://account.larkspur.invalid/api", "https://hub.larkspur.invalid/server/rest",
                           "https://download.larkspur.invalid", "https://vault.larkspur.invalid/api/v1/",
                           "https://library.larkspur.invalid/api/", "https://library.larkspur.invalid/api/v2/"}));
    setStaging(true);
    EXPECT_EQ(CloudEndpoints::InUse(*preferences)[3], QStringLiteral("https://vault.example.test/api/v1/"));
    EXPECT_FALSE(cloud::LoopbackCloud::IsLoopbackOnly(CloudEndpoints::InUse(*preferences)));

    // The local cloud's endpoints file puts every service on loopback.
    CloudTestServer server(onBlock());
    const QString path = dir.filePath(QStringLiteral("server-endpoints.json"));
    ASSERT_TRUE(server.WriteEndpointsFile(path));
    qputenv(CloudEndpoints::EnvironmentVariable, path.toUtf8());
    EXPECT_TRUE(cloud::LoopbackCloud::IsLoopbackOnly(CloudEndpoints::InUse(*preferences)));
    EXPECT_EQ(CloudEndpoints::InUse(*preferences)[0], server.Origin(Service::Account) + QStringLiteral("/api"));
}

TEST_F(CloudEndpointsTest, TheWebHostsFollowTheSameLayersAndTheLocalCloudNamesItsHelpService) {
    using shell::WebSites;
    EXPECT_EQ(WebSites::Resolve(preferences.get()).HelpSiteBaseUrl, "https://help.larkspur.invalid");
    EXPECT_EQ(WebSites::Resolve(nullptr).AccountWebsiteUrl, "https://account.larkspur.invalid");
    preferences->Set(QStringLiteral("HelpSiteBaseUrl"), QStringLiteral("https://help.example.test/"));
    EXPECT_EQ(WebSites::Resolve(preferences.get()).HelpSiteBaseUrl, "https://help.example.test/");

    // The local cloud's file puts the help site and the web site on its help
    // service, the account web site on its account service.
    CloudTestServer server(onBlock());
    const QString path = dir.filePath(QStringLiteral("server-endpoints.json"));
    ASSERT_TRUE(server.WriteEndpointsFile(path));
    qputenv(CloudEndpoints::EnvironmentVariable, path.toUtf8());
    const WebSites sites = WebSites::Resolve(preferences.get());
    EXPECT_EQ(sites.HelpSiteBaseUrl, server.Origin(Service::Help));
    EXPECT_EQ(sites.ServiceWebsiteUrl, server.Origin(Service::Help));
    EXPECT_EQ(sites.AccountWebsiteUrl, server.Origin(Service::Account)) << "the account web site on its account service";
}

TEST_F(CloudEndpointsTest, TheUpdateCheckFollowsOnlyTheMarkerFile) {
    const QString marker = dir.filePath(QString::fromLatin1(shell::DownloadQAService::Filename));
    const ApiConfig api(preferences, [&] { return shell::DownloadQAService::Evaluate(marker, true); });
    for (const bool staging : {false, true}) {
        setStaging(staging);
        EXPECT_EQ(api.CHECK_APP_VERSION_URL(), QStringLiteral("https://download.larkspur.invalid/updatecheck/uwp/"));
    }
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const bool staging : {false, true}) {
        setStaging(staging);
        EXPECT_EQ(api.CHECK_APP_VERSION_URL(), QStringLiteral("https://download.larkspur.invalid/qa/updatecheck/uwp/"));
    }
}

} // namespace
