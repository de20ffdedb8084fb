// The user settings and About view models over the local cloud on 127.9.190
// and the real keyring: where the e-mail comes from, signing out online and
// offline, the version text and the staff-only tap on the version caption.
#include "SettingsPagesSupport.h"

#include <QSignalSpy>

namespace {

using pages::AboutPageViewModel;
using pages::UserSettingsPageViewModel;
using account_pages::kHome;
using settings_pages::SettingsPagesTest;

const QString kStaffPassword = QStringLiteral("Staff#Pass1");

class SettingsViewModelsTest : public SettingsPagesTest {
public:
    std::unique_ptr<UserSettingsPageViewModel> MakeUserSettings() {
        return std::make_unique<UserSettingsPageViewModel>(harness.Registry().resolve<shell::IAnalytics>(), Navigation(),
                                                           api, auth,
                                                           harness.Registry().resolve<shell::IWindowsToolbarTitleService>());
    }
    std::unique_ptr<AboutPageViewModel> MakeAbout(std::optional<pages::AppInfo> info, int staffLimitMs = 3000) {
        pages::AboutPageServices services;
        services.analytics = harness.Registry().resolve<shell::IAnalytics>();
        services.appInfo = std::move(info);
        services.preferences = preferences;
        services.auth = auth;
        services.api = api;
        services.i18n = Texts();
        services.dialog = harness.Registry().resolve<shell::IPageDialogService>();
        services.staffCheckLimitMs = staffLimitMs;
        return std::make_unique<AboutPageViewModel>(std::move(services));
    }
    size_t UserRequests() const { return Sent(cloudtest::Service::Account, kCurrentUser).size(); }
};

TEST_F(SettingsViewModelsTest, TheKeptRecordIsShownWithoutAskingAndOtherwiseOneRequestFetchesIt) {
    struct Case {
        const char* name;
        bool recordKept;
        size_t requests;
    };
    for (const Case c : {Case{"kept record", true, 0}, Case{"server's record only", false, 1}}) {
        SCOPED_TRACE(c.name);
        Wait(store->RemoveAllAsync());
        if (c.recordKept)
            SignInAs(kEmail, kPassword);
        else
            ASSERT_TRUE(SignIn());
        server->ClearLog();
        auto vm = MakeUserSettings();
        QSignalSpy changed(vm.get(), &UserSettingsPageViewModel::UserChanged);
        EXPECT_EQ(vm->Email(), "") << "nothing until the record has come";
        vm->Initialize({});
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->Email() == kEmail; }, 10000));
        QTest::qWait(200); // nothing further is asked
        EXPECT_EQ(UserRequests(), c.requests);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(vm->ScreenName(), "user_settings");
    }
}

TEST_F(SettingsViewModelsTest, WithoutAnyRecordTheAddressStaysEmpty) {
    SetOnline(false); // the cloud is not asked without a connection
    auto vm = MakeUserSettings();
    vm->Initialize({});
    QTest::qWait(500);
    EXPECT_EQ(vm->Email(), "");
    EXPECT_FALSE(vm->User().has_value());
    EXPECT_EQ(UserRequests(), 0u);
}

TEST_F(SettingsViewModelsTest, SigningOutOnlineOrOfflineKeepsOnlyWhatSurvivesAndLeavesTheLoginPageAlone) {
    using shell::PreferencesKeys::CraftingMachines;
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        SetOnline(true);
        SignInAs(kEmail, kPassword);
        const QString machines = QStringLiteral(R"([{"MachineName":"Kept"}])");
        preferences->Set(shell::PreferencesKeys::IsQAToggleVisible, QStringLiteral("1"));
        preferences->Set(shell::PreferencesKeys::HelpInfoPopupShown, true);
        preferences->Set(CraftingMachines, machines);
        preferences->Set(shell::PreferencesKeys::Units, QStringLiteral("inch"));
        preferences->Set(QStringLiteral("ShowIntro"), false);
        preferences->Set(QStringLiteral("UseStagingEnvironment"), true);
        harness.Registry().resolve<shell::IWindowsToolbarTitleService>()->SetTitle(QStringLiteral("Project 1"));
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/") + kHome).Success);
        ASSERT_TRUE(harness.Navigate(QStringLiteral("SettingsPage")).Success);
        ASSERT_TRUE(harness.Navigate(QStringLiteral("UserSettingsPage")).Success);
        auto* vm = TopViewModel<UserSettingsPageViewModel>();
        ASSERT_NE(vm, nullptr);
        SetOnline(online);

        vm->Logout()->execute();
        ASSERT_TRUE(WaitForPage(QStringLiteral("LoginPage")));
        EXPECT_EQ(Pages(), QStringList{"LoginPage"});
        EXPECT_EQ(WindowTitle(), "");
        EXPECT_EQ(Stored(StorageKeys::SessionToken), std::nullopt);
        EXPECT_EQ(Stored(StorageKeys::User), std::nullopt);
        EXPECT_EQ(preferences->Get(shell::PreferencesKeys::IsQAToggleVisible, "0"), "1");
        EXPECT_TRUE(preferences->Get(shell::PreferencesKeys::HelpInfoPopupShown, false));
        EXPECT_EQ(preferences->Get(CraftingMachines, ""), machines);
        EXPECT_EQ(preferences->Get(shell::PreferencesKeys::Units, "mm"), "inch");
        EXPECT_FALSE(preferences->ContainsKey(QStringLiteral("ShowIntro")));
        EXPECT_FALSE(preferences->ContainsKey(QStringLiteral("UseStagingEnvironment")));

        // Going back finds nothing below the login page.
        harness.Navigation().GoBackAsync({});
        harness.Settle();
        EXPECT_EQ(Pages(), QStringList{"LoginPage"});
        QTest::qWait(300); // the cloud's own logout, not waited for, ends
    }
}

TEST_F(SettingsViewModelsTest, TheVersionTextShowsTheTesterMarkWhileTheSwitchIsOn) {
    auto vm = MakeAbout(pages::AppInfo::FromVersion(QStringLiteral("1.4.12.0")));
    EXPECT_EQ(vm->VersionString(), "1.4.12.0 (12)");
    preferences->Set(shell::PreferencesKeys::LanguageDevDefaultDisplay, true);
    EXPECT_EQ(vm->VersionString(), "1.4.12.0 (12)+");
    EXPECT_EQ(MakeAbout(std::nullopt)->VersionString(), "???");
    EXPECT_EQ(pages::AppInfo::FromVersion(QStringLiteral("0.1.0")).VersionString, "0.1.0.0");
    EXPECT_EQ(vm->ScreenName(), "about");
}

TEST_F(SettingsViewModelsTest, OnlyAStaffAccountSwitchesTheTesterMarkByTheCaption) {
    ASSERT_TRUE(server->Accounts()
                    .Register("Sam", "Staff", cloudtest::AccountStore::StaffEmail, kStaffPassword, kStaffPassword)
                    .isEmpty());
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QStringList marks; // the version text's end after each of two taps
    };
    const std::vector<Case> cases = {
        {"staff account", [&] { SignInAs(cloudtest::AccountStore::StaffEmail, kStaffPassword); }, {"+", ")"}},
        {"another account", [&] { SignInAs(kEmail, kPassword); }, {")", ")"}},
        {"a server that never answers",
         [&] {
             ASSERT_TRUE(SignIn()); // no kept record: the check asks the server
             Fault(cloudtest::Service::Account, kCurrentUser, [](cloudtest::FaultScript& s) { s.hold = true; }, 4);
         },
         {")", ")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wait(store->RemoveAllAsync());
        preferences->Remove(shell::PreferencesKeys::LanguageDevDefaultDisplay);
        c.arrange();
        auto vm = MakeAbout(pages::AppInfo::FromVersion(QStringLiteral("1.4.12.0")), 300);
        QStringList raised;
        QObject::connect(vm.get(), &shell::BindableBase::propertyRaised, [&](const QString& name) { raised << name; });
        QStringList marks;
        for (int tap = 0; tap < 2; ++tap) {
            Wait(vm->OnCurrentVersionTapped());
            marks << vm->VersionString().right(1);
        }
        EXPECT_EQ(marks, c.marks);
        const bool staff = c.marks.first() == "+";
        EXPECT_EQ(raised, (staff ? QStringList{"VersionString", "VersionString"} : QStringList{}));
        EXPECT_FALSE(preferences->Get(shell::PreferencesKeys::LanguageDevDefaultDisplay, false));
        server->ClearScripts();
    }
}

} // namespace
