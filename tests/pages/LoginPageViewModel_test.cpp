// The login view model against the local cloud and the real keyring: what is
// sent and kept for each answer, the staff check and the tester switches.
#include "AccountPagesSupport.h"

#include "cloud/secure/SecureStorageExtensions.h"
#include "shell/preferences/PreferencesExtensions.h"

namespace {

using account_pages::AccountPagesTest;
using account_pages::FormField;
using pages::LoginPageViewModel;

class LoginPageViewModelTest : public AccountPagesTest {
public:
    QString Flag() { return preferences->Get(QStringLiteral("IsQAToggleVisible"), QStringLiteral("<absent>")); }
};

TEST_F(LoginPageViewModelTest, EachAnswerSendsKeepsAndShowsWhatItShould) {
    struct Case {
        const char* name;
        QString email;
        std::optional<QString> password;
        bool dropExchange;
        QString sentEmail;     // as the service received it
        QString sentPassword;
        QString alert;         // "" when none
        std::optional<QString> passwordAfter;
        QString emailAfter;
        QString page;          // the page shown afterwards
    };
    const QString refused = Text("login_error_title") + "|" + Text("error_login_email_missing") + "|" + Text("ok_button");
    const QString failed = Text("login_error_title") + "|" + Text("login_generic_error") + "|" + Text("ok_button");
    const QString padded = "  " + kEmail + "\t ";
    const Case cases[] = {
        {"blanks around the password are sent", kEmail, " " + kPassword + " ", false, kEmail, " " + kPassword + " ",
         refused, std::nullopt, kEmail, "Start"},
        {"empty fields are sent", "", std::nullopt, false, "", "", refused, std::nullopt, "", "Start"},
        {"a failed exchange keeps both", padded, kPassword, true, "", "", failed, kPassword, kEmail, "Start"},
        {"accepted after trimming the e-mail", padded, kPassword, false, kEmail, kPassword, "", kPassword, kEmail,
         account_pages::kHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearLog();
        reporter.reports.clear();
        if (c.dropExchange)
            Fault(cloudtest::Service::Account, kLogin, [](cloudtest::FaultScript& s) { s.drop = true; }, 2);
        auto vm = MakeLogin();
        vm->SetEmail(c.email);
        vm->SetPasswordText(c.password);
        QSignalSpy busy(vm.get(), &LoginPageViewModel::IsBusyChanged);
        auto run = vm->OnLoginAsync();
        if (!c.alert.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().PageDialogs().OpenCount() > 0; }, 10000));
            EXPECT_EQ(vm->PasswordText(), c.password) << "the password stays while the alert shows";
        }
        const QStringList alerts = c.alert.isEmpty() ? QStringList() : Alerts();
        testing_support::Wait(std::move(run));

        EXPECT_EQ(alerts, c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
        const auto sent = Sent(cloudtest::Service::Account, kLogin);
        if (!c.dropExchange) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(FormField(sent[0].body, "Email"), c.sentEmail);
            EXPECT_EQ(FormField(sent[0].body, "Password"), c.sentPassword);
        }
        EXPECT_EQ(vm->PasswordText(), c.passwordAfter);
        EXPECT_EQ(vm->Email(), c.emailAfter);
        EXPECT_EQ(reporter.reports.size(), c.dropExchange ? 1u : 0u);
        const bool accepted = c.alert.isEmpty();
        EXPECT_EQ(vm->IsBusy(), accepted) << "left busy only on the way to the home page";
        EXPECT_EQ(busy.count(), accepted ? 1 : 2);
        EXPECT_EQ(MainStack(), QStringList{c.page}) << "the home page replaces the stack";
        EXPECT_EQ(preferences->ContainsKey("ShowIntro"), accepted);
        EXPECT_EQ(Stored(StorageKeys::Email), accepted ? std::optional<QString>(kEmail) : std::nullopt);
    }
    EXPECT_FALSE(preferences->Get(QStringLiteral("ShowIntro"), true));
}

TEST_F(LoginPageViewModelTest, InitialisationFillsTheStoredEmailOnly) {
    auto empty = MakeLogin();
    testing_support::Wait(empty->InitializeAsync());
    EXPECT_EQ(empty->EmailText(), std::nullopt);

    Store(StorageKeys::Email, kEmail);
    auto filled = MakeLogin();
    testing_support::Wait(filled->InitializeAsync());
    EXPECT_EQ(filled->Email(), kEmail);
}

TEST_F(LoginPageViewModelTest, StaffCheckStoresTheMarkOrLeavesTheFlag) {
    const QString staffPassword = QStringLiteral("Staff#2026");
    ASSERT_TRUE(server->Accounts()
                    .Register("Sam", "Staff", cloudtest::AccountStore::StaffEmail, staffPassword, staffPassword)
                    .isEmpty());
    struct Case {
        const char* name;
        QString email;
        QString password;
        int userDelayMs;   // how late the user record comes
        int limitMs;
        bool destroyFirst; // the view model goes before the check ends
        QString flagBefore;
        QString flagAfter;
        bool raised;
    };
    // Limits are wide for a loaded machine; the late record comes well after its limit.
    const Case cases[] = {
        {"staff account", cloudtest::AccountStore::StaffEmail, staffPassword, 0, 2000, false, "0", "1", true},
        {"another account", kEmail, kPassword, 0, 2000, false, "1", "0", true},
        {"no record within the limit", kEmail, kPassword, 4000, 1000, false, "1", "1", false},
        {"view model gone first", cloudtest::AccountStore::StaffEmail, staffPassword, 0, 2000, true, "0", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sign-in follows a logout, which takes the kept user record away.
        testing_support::Wait(store->RemoveAsync(StorageKeys::User));
        ASSERT_TRUE(testing_support::Wait(api->Login(c.email, c.password)));
        preferences->Set(QStringLiteral("IsQAToggleVisible"), c.flagBefore);
        if (c.userDelayMs > 0)
            Fault(cloudtest::Service::Account, kCurrentUser,
                  [&](cloudtest::FaultScript& s) { s.delayMs = c.userDelayMs; });
        auto vm = MakeLogin({std::chrono::milliseconds(100), c.limitMs});
        QStringList raised;
        QObject::connect(vm.get(), &shell::BindableBase::propertyRaised, [&](const QString& n) { raised << n; });
        vm->UpdateIsQAToggleVisibleFlagAfterDelay();
        if (c.destroyFirst)
            vm.reset();
        if (c.flagAfter != c.flagBefore) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return Flag() == c.flagAfter; }, 100 + c.limitMs + 3000));
        } else {
            QTest::qWait(100 + c.limitMs + 1000);
        }
        QTest::qWait(100); // the notification follows the write
        EXPECT_EQ(Flag(), c.flagAfter);
        if (vm) {
            EXPECT_EQ(vm->IsQAToggleVisible(), c.flagAfter == "1");
        }
        EXPECT_EQ(raised.contains("IsQAToggleVisible"), c.raised);
        // A late record's request may still be running: let it end before the next case.
        QTest::qWait(c.userDelayMs);
    }
}

TEST_F(LoginPageViewModelTest, TesterSwitchesReadAndRaiseAsStored) {
    auto vm = MakeLogin();
    const std::pair<std::optional<QString>, bool> flags[] = {
        {std::nullopt, false}, {"", false}, {"0", false}, {"1", true}, {"true", false}};
    for (const auto& [stored, visible] : flags) {
        if (stored)
            preferences->Set(QStringLiteral("IsQAToggleVisible"), *stored);
        else
            preferences->Remove(QStringLiteral("IsQAToggleVisible"));
        EXPECT_EQ(vm->IsQAToggleVisible(), visible) << stored.value_or("<absent>").toStdString();
    }

    QSignalSpy staging(vm.get(), &LoginPageViewModel::UseStagingEnvironmentChanged);
    EXPECT_FALSE(vm->UseStagingEnvironment());
    vm->SetUseStagingEnvironment(false);
    EXPECT_EQ(staging.count(), 1) << "raised also when unchanged";
    vm->SetUseStagingEnvironment(true);
    vm->SetUseStagingEnvironment(true);
    EXPECT_EQ(staging.count(), 3);
    EXPECT_TRUE(preferences->Get(QStringLiteral("UseStagingEnvironment"), false));
    EXPECT_TRUE(vm->UseStagingEnvironment());
}

} // namespace
