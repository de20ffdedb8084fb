// The login page offscreen over the local cloud: signing in by keys and
// clicks, what is usable while a sign-in runs, Return in either entry,
// the forgot-password address, and the page's states in both themes at two
// sizes (screenshots login-page-*.png).
#include "AccountPagesSupport.h"

#include "UrlCatcher.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "shell/theme/AppColors.h"

#include <QDesktopServices>

namespace {

using account_pages::AccountPagesTest;
using pages::LoginPageViewModel;

class LoginPageTest : public AccountPagesTest {
public:
    void Open() {
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/LoginPage")).Success);
        harness.Settle();
    }
    LoginPageViewModel* Vm() {
        return qobject_cast<LoginPageViewModel*>(harness.Navigation().CurrentPage()->property("vm").value<QObject*>());
    }
    QQuickItem* Item(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    void TypeInto(const char* entry, const QString& text) {
        harness.Click(Item(entry));
        QTest::keySequence(&harness.Window(), QKeySequence::SelectAll);
        QTest::keyClick(&harness.Window(), Qt::Key_Delete);
        harness.Type(text);
    }
    void Return() {
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
        harness.Settle();
    }
    QString EntryText(const char* entry) { return Item(entry)->property("text").toString(); }
};

TEST_F(LoginPageTest, KeysAndClicksSignInAndTheAddressIsRememberedForNextTime) {
    Open();
    EXPECT_EQ(EntryText("emailEntry"), "") << "nothing stored yet";
    EXPECT_TRUE(Item("signInButton")->isEnabled()) << "enabled with empty fields";
    TypeInto("emailEntry", "  " + kEmail + "  ");
    Return();
    EXPECT_EQ(EntryText("emailEntry"), kEmail) << "Return trims";
    EXPECT_EQ(CurrentPage(), "LoginPage") << "and does nothing else";
    TypeInto("passwordEntry", kPassword);
    EXPECT_EQ(Item("passwordEntry")->property("echoMode").toInt(), 2) << "masked";
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    ASSERT_TRUE(WaitForPage(account_pages::kHome)) << "Return in the password entry signs in";
    EXPECT_EQ(Sent(cloudtest::Service::Account, kLogin).size(), 1u) << "once, however often Return is pressed";
    EXPECT_EQ(Stored(StorageKeys::Email), kEmail);
    EXPECT_FALSE(HarnessPreferences()->Get(QStringLiteral("ShowIntro"), true));

    Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return EntryText("emailEntry") == kEmail; }, 5000));
    EXPECT_EQ(EntryText("passwordEntry"), "");
    TypeInto("passwordEntry", kPassword);
    harness.Click(Item("signInButton"));
    ASSERT_TRUE(WaitForPage(account_pages::kHome)) << "and so does Sign In";
}

// The page shows with the e-mail box holding the keys: the address, Tab and
// the password are typed with no click, and Return signs in; so again after
// the page is left and reached anew.
TEST_F(LoginPageTest, TheAddressAndPasswordAreTypedWithoutAClick) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Open();
        if (round == 1) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return EntryText("emailEntry") == kEmail; }, 5000));
        }
        EXPECT_TRUE(Item("emailEntry")->hasActiveFocus());
        QTest::keySequence(&harness.Window(), QKeySequence::SelectAll);
        harness.Type(kEmail);
        QTest::keyClick(&harness.Window(), Qt::Key_Tab);
        harness.Type(kPassword);
        Return();
        ASSERT_TRUE(WaitForPage(account_pages::kHome));
        EXPECT_EQ(Sent(cloudtest::Service::Account, kLogin).size(), std::size_t(round + 1));
    }
}

TEST_F(LoginPageTest, WhileSigningInOnlySignUpStaysUsable) {
    Open();
    TypeInto("emailEntry", kEmail);
    TypeInto("passwordEntry", kPassword);
    Fault(cloudtest::Service::Account, kLogin, [](cloudtest::FaultScript& s) { s.delayMs = 2000; });
    harness.Click(Item("signInButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->IsBusy(); }, 2000));
    for (const char* name : {"emailEntry", "passwordEntry", "signInButton", "forgotPasswordButton"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    EXPECT_TRUE(Item("signUpButton")->isEnabled());
    harness.Click(Item("signUpButton"));
    EXPECT_TRUE(WaitForPage("RegisterAccountPage"));
    QTest::qWait(2500); // the held sign-in ends with its page gone
}

TEST_F(LoginPageTest, RefusedAndFailedSignInsAlertAndLeaveTheFieldsAsTheyShould) {
    Open();
    TypeInto("emailEntry", kEmail);
    TypeInto("passwordEntry", "wrong password");
    harness.Click(Item("signInButton"));
    EXPECT_EQ(Alerts(), QStringList{"Sign In failed|Entered email address or password is incorrect|OK"});
    harness.Settle();
    EXPECT_EQ(EntryText("passwordEntry"), "");
    EXPECT_EQ(EntryText("emailEntry"), kEmail);
    for (const char* name : {"emailEntry", "passwordEntry", "signInButton", "forgotPasswordButton"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;

    TypeInto("passwordEntry", kPassword);
    Fault(cloudtest::Service::Account, kLogin, [](cloudtest::FaultScript& s) { s.drop = true; }, 2);
    harness.Click(Item("signInButton"));
    EXPECT_EQ(Alerts(), QStringList{"Sign In failed|Failed to communicate with server|OK"});
    harness.Settle();
    EXPECT_EQ(EntryText("passwordEntry").size(), kPassword.size());
    EXPECT_EQ(CurrentPage(), "LoginPage");
}

// The account service's host comes from the endpoints file, as the sign-in's does. Without a
// browser (offscreen opens nothing), the click says so with the address.
TEST_F(LoginPageTest, ForgotOpensTheAccountServicesPageFromTheEndpointsFileOrSaysItCannot) {
    const QString endpoints = folder.filePath(QStringLiteral("endpoints.json"));
    ASSERT_TRUE(server->WriteEndpointsFile(endpoints));
    qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toLocal8Bit());
    // The file wins over a preference, as for every cloud address.
    HarnessPreferences()->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + "LIVE_LOGIN_API_BASE_URL",
                              QStringLiteral("http://127.0.0.1:9/api"));
    const QString address = server->Origin(cloudtest::Service::Account) + "/forgotpassword";
    testing_support::UrlCatcher browser;
    QDesktopServices::setUrlHandler("http", &browser, "handle");
    Open();
    harness.Click(Item("forgotPasswordButton"));
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(browser.opened, QStringList{address});
    EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0);

    harness.Click(Item("forgotPasswordButton"));
    qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
    EXPECT_EQ(Alerts(), QStringList{"|No web browser could open the page. Its address is " + address + "|OK"});
    EXPECT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(CurrentPage(), "LoginPage");
}

TEST_F(LoginPageTest, IdleBusyRefusedAndErrorInBothThemesAndSizes) {
    const QSize sizes[] = {{1280, 800}, {800, 600}};
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        const QString themeName = theme == shell::AppTheme::Dark ? "dark" : "light";
        harness.SetTheme(theme);
        Open();
        const auto shoot = [&](const QString& state) {
            for (const QSize size : sizes) {
                harness.Resize(size);
                harness.Settle();
                const QImage shot = harness.Screenshot(
                    QString("login-page-%1-%2-%3x%4").arg(state, themeName).arg(size.width()).arg(size.height()));
                // The header band is 220 high whatever the window; the card reaches 24 above the bottom.
                EXPECT_EQ(Item("headerBand")->height(), 220);
                QQuickItem* card = Item("card");
                EXPECT_DOUBLE_EQ(card->mapToScene({0, card->height()}).y(), size.height() - 24.0);
                const QQuickItem* signUp = Item("signUpButton");
                EXPECT_LE(signUp->mapToScene({0, signUp->height()}).y(), size.height() - 24.0);
                // The band shows above the card and the page background below it.
                EXPECT_NE(shot.pixelColor(4, 60), shot.pixelColor(4, size.height() - 4));
            }
        };
        shoot("idle");
        TypeInto("emailEntry", kEmail);
        TypeInto("passwordEntry", "not the password");
        Fault(cloudtest::Service::Account, kLogin, [](cloudtest::FaultScript& s) { s.delayMs = 4000; });
        harness.Click(Item("signInButton"));
        shoot("busy");
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().PageDialogs().OpenCount() > 0; }, 10000));
        shoot("refused");
        Alerts();
        Fault(cloudtest::Service::Account, kLogin, [](cloudtest::FaultScript& s) { s.drop = true; }, 2);
        harness.Click(Item("signInButton"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().PageDialogs().OpenCount() > 0; }, 10000));
        shoot("error");
        Alerts();
        harness.Resize({1280, 800});
    }
}

} // namespace
