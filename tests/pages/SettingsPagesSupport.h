#pragma once
// The settings pages over the local cloud on 127.9.190 with the real keyring,
// the real navigation, dialogs and alerts offscreen: the application's rows,
// a plain stand-in for the crafting home page and the "Start" page, one
// preferences store for the pages and the account client, the message centre,
// and the desktop's browser replaced by a recorder.
#include "AccountPagesSupport.h"
#include "UrlCatcher.h"

#include "pages/settings/AboutPageViewModel.h"
#include "pages/settings/AppSettingsPageViewModel.h"
#include "pages/settings/UserSettingsPageViewModel.h"
#include "shell/ICloseProjectPrompt.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/events/MessageCenter.h"
#include "shell/preferences/PreferencesKeys.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace settings_pages {

using account_pages::kHome;

// The embedded configuration with some values of the test's own.
class OverriddenRemoteConfig final : public shell::IRemoteConfig {
public:
    QCoro::Task<> InitializeAsync(bool fetchAndActivate) override { return m_embedded.InitializeAsync(fetchAndActivate); }
    QString GetString(const QString& key) const override {
        return overrides.contains(key) ? overrides.value(key) : m_embedded.GetString(key);
    }
    QHash<QString, QString> overrides;

private:
    shell::RemoteConfigStatic m_embedded;
};

// Made before the harness, whose registrations hand them out.
struct SettingsPagesServices {
    std::shared_ptr<OverriddenRemoteConfig> configuration = std::make_shared<OverriddenRemoteConfig>();
    std::shared_ptr<shell::MessageCenter> messages = std::make_shared<shell::MessageCenter>();
    // The question asked before signing out, when a test gives one.
    std::function<std::shared_ptr<shell::ICloseProjectPrompt>(shell::ServiceRegistry&)> makeClosePrompt;
};

class SettingsPagesTest : public SettingsPagesServices, public account_pages::AccountPagesTest {
public:
    SettingsPagesTest() : SettingsPagesTest({}) {}
    // Other tests over these pages: services beyond theirs (made lazily, as a
    // registration is made before the test's own members).
    explicit SettingsPagesTest(testing_support::QuickHarness::Registrations extra)
        : AccountPagesTest(Table(), [this, extra](shell::ServiceRegistry& r, const QString& folder) {
              r.addInstance(messages);
              r.addInstance<shell::IRemoteConfig>(configuration);
              r.addSingleton<shell::ICloseProjectPrompt>(
                  [this](shell::ServiceRegistry& s) -> std::shared_ptr<shell::ICloseProjectPrompt> {
                      return makeClosePrompt ? makeClosePrompt(s) : nullptr;
                  });
              if (extra)
                  extra(r, folder);
          }) {
        serverBlock = QStringLiteral("127.9.190");
    }

    void SetUp() override {
        AccountPagesTest::SetUp();
        if (IsSkipped())
            return;
        // The pages and the account client share the harness's preferences.
        preferences = std::dynamic_pointer_cast<shell::SettingsPreferences>(HarnessPreferences());
        ASSERT_NE(preferences, nullptr);
        i18n = std::make_shared<shell::I18n>(remoteConfig, preferences.get());
        PointAt(*server);
        // Sign-out clears the preferences: the endpoints file keeps every request on loopback.
        const QString endpoints = folder.filePath(QStringLiteral("endpoints.json"));
        ASSERT_TRUE(server->WriteEndpointsFile(endpoints));
        qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toLocal8Bit());
        MakeApi();
        auth = std::make_shared<cloud::Auth>(api, store, preferences, folder.filePath(QStringLiteral("downloads")));
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "handle");
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        AccountPagesTest::TearDown();
        qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
    }

    // The home page with the settings page pushed over it, as its Settings entry leaves it.
    void OpenSettingsFromHome() {
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/") + kHome).Success);
        ASSERT_TRUE(harness.Navigate(QStringLiteral("SettingsPage")).Success);
        harness.Settle();
    }
    QStringList Pages() { return harness.Navigation().Names(shell::NavigationService::Layer::Main); }
    QQuickItem* Item(const char* name) { return harness.FindShown(QString::fromLatin1(name)); }
    void ClickItem(const char* name) {
        QQuickItem* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
    template <class T>
    T* TopViewModel() {
        return qobject_cast<T*>(harness.Navigation().TopViewModel());
    }
    QString WindowTitle() { return harness.Window().title(); }

    // Logs in and keeps the account's record in the keyring, as a sign-in leaves it.
    void SignInAs(const QString& email, const QString& password) {
        ASSERT_TRUE(Wait(api->Login(email, password)));
        const std::optional<cloud::User> user = Wait(api->GetUserAsync());
        ASSERT_TRUE(user.has_value());
        Store(StorageKeys::User, QString::fromUtf8(QJsonDocument(QJsonObject{{"email", user->Email},
                                                                             {"isEmployee", user->IsEmployee}})
                                                       .toJson(QJsonDocument::Compact)));
    }

    // Saves the window in both themes at 1280 x 800 and 800 x 600 as <name>-<theme>-<w>x<h>.png.
    void ShootAllLooks(const QString& name) {
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness.SetTheme(theme);
            for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
                harness.Resize(size);
                harness.Settle();
                harness.Screenshot(QStringLiteral("%1-%2-%3x%4")
                                       .arg(name, theme == shell::AppTheme::Dark ? "dark" : "light")
                                       .arg(size.width())
                                       .arg(size.height()));
            }
        }
        harness.SetTheme(shell::AppTheme::Light);
        harness.Resize({1280, 800});
        harness.Settle();
    }

    testing_support::UrlCatcher browser;
};

} // namespace settings_pages
