// The registration page offscreen over the local cloud: typing reaches the
// view model, the error labels, red borders and password hint follow the
// error properties, the terms label opens the list picker also while busy,
// and the way back to signing in; states in both themes at two sizes
// (screenshots register-page-*.png).
#include "AccountPagesSupport.h"

#include "UrlCatcher.h"
#include "shell/theme/AppColors.h"

#include <QDesktopServices>

namespace {

using account_pages::AccountPagesTest;
using pages::RegisterAccountPageViewModel;

class RegisterAccountPageTest : public AccountPagesTest {
public:
    void Open() {
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/RegisterAccountPage")).Success);
        harness.Settle();
    }
    RegisterAccountPageViewModel* Vm() {
        return qobject_cast<RegisterAccountPageViewModel*>(
            harness.Navigation().CurrentPage()->property("vm").value<QObject*>());
    }
    QQuickItem* Item(const QString& name) { return harness.Find(name); }
    bool Shown(const QString& name) { return Item(name) && Item(name)->isVisible(); }
    QColor BorderOf(const QString& field) {
        return Item(field + "Border")->property("border").value<QObject*>()->property("color").value<QColor>();
    }
    // Scrolls the item into the card's view and clicks it.
    void ClickShown(QQuickItem* item) {
        QQuickItem* scroll = Item("registerScroll");
        const double top = item->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        const double maxY = std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height());
        scroll->setProperty("contentY", std::clamp(top - 40, 0.0, maxY));
        harness.Settle();
        harness.Click(item);
    }
    void TypeInto(const QString& field, const QString& text) {
        ClickShown(Item(field + "Entry"));
        harness.Type(text);
    }
};

TEST_F(RegisterAccountPageTest, TypingReachesTheFormAndSignUpChecksIt) {
    Open();
    const std::pair<QString, QString> typed[] = {{"firstName", " Grace"}, {"lastName", "Hopper"},
                                                 {"email", "grace@example.test"}, {"password", "Cobol#1959"},
                                                 {"confirmPassword", "Cobol#1959"}};
    for (const auto& [field, text] : typed) {
        TypeInto(field, text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return); // no action of its own
    }
    RegisterAccountPageViewModel* vm = Vm();
    EXPECT_EQ(vm->FirstName(), " Grace");
    EXPECT_EQ(vm->ConfirmPassword(), "Cobol#1959");
    EXPECT_TRUE(Sent(cloudtest::Service::Account, kRegister).empty()) << "Return signs nobody up";
    for (const char* masked : {"passwordEntry", "confirmPasswordEntry"})
        EXPECT_EQ(Item(masked)->property("echoMode").toInt(), 2) << masked;

    ClickShown(Item("signUpButton"));
    harness.Settle();
    EXPECT_TRUE(Shown("termsError")) << "the agreement is missing";
    EXPECT_EQ(Item("firstNameEntry")->property("text").toString(), "Grace") << "shown trimmed";
    EXPECT_TRUE(Sent(cloudtest::Service::Account, kRegister).empty());

    ClickShown(Item("termsCheckBox"));
    EXPECT_TRUE(vm->IsConfirmed());
    ClickShown(Item("signUpButton"));
    EXPECT_TRUE(WaitForPage(account_pages::kHome));
    EXPECT_TRUE(server->Accounts().HasAccount("grace@example.test"));
}

TEST_F(RegisterAccountPageTest, LabelsBordersAndHintFollowTheErrorProperties) {
    Open();
    RegisterAccountPageViewModel* vm = Vm();
    const QColor errorColor = shell::AppColors::GetColor("ErrorColor");
    const QColor plainBorder = BorderOf("lastName");
    using Setter = void (RegisterAccountPageViewModel::*)(const std::optional<QString>&);
    const std::pair<QString, Setter> fields[] = {
        {"firstName", &RegisterAccountPageViewModel::SetFirstNameErrorText},
        {"lastName", &RegisterAccountPageViewModel::SetLastNameErrorText},
        {"email", &RegisterAccountPageViewModel::SetEmailErrorText},
        {"password", &RegisterAccountPageViewModel::SetPasswordErrorText},
        {"confirmPassword", &RegisterAccountPageViewModel::SetConfirmPasswordErrorText}};
    EXPECT_TRUE(Shown("passwordHint"));
    for (const auto& [field, set] : fields) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_FALSE(Shown(field + "Error"));
        (vm->*set)(QStringLiteral("Something is wrong"));
        harness.Settle();
        EXPECT_TRUE(Shown(field + "Error"));
        EXPECT_EQ(Item(field + "Error")->property("text").toString(), "Something is wrong");
        EXPECT_EQ(BorderOf(field), errorColor);
        EXPECT_EQ(Shown("passwordHint"), field != "password") << "the hint gives way to the password's error";
        (vm->*set)(QString()); // empty behaves as none
        harness.Settle();
        EXPECT_FALSE(Shown(field + "Error"));
        EXPECT_EQ(BorderOf(field), plainBorder);
        EXPECT_TRUE(Shown("passwordHint"));
    }
    vm->SetConfirmTermsErrorText(QStringLiteral("Confirm"));
    harness.Settle();
    EXPECT_TRUE(Shown("termsError"));
}

TEST_F(RegisterAccountPageTest, WhileBusyTheTermsStillOpenAndNothingElseIsUsable) {
    Open();
    RegisterAccountPageViewModel* vm = Vm();
    vm->SetIsBusy(true);
    harness.Settle();
    for (const char* name : {"firstNameEntry", "lastNameEntry", "emailEntry", "passwordEntry", "confirmPasswordEntry",
                             "termsCheckBox", "signUpButton", "signInButton"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    ClickShown(Item("termsCheckBox"));
    EXPECT_FALSE(vm->IsConfirmed());
    ClickShown(Item("termsLabel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item("row_1") != nullptr; }, 5000)) << "the list picker opened";
    EXPECT_FALSE(vm->IsConfirmed()) << "the label leaves the box";
    harness.Screenshot("register-page-terms-picker");
    testing_support::UrlCatcher browser;
    QDesktopServices::setUrlHandler("https", &browser, "handle");
    harness.Click(Item("row_0"));
    harness.Settle();
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(browser.opened.size(), 1);
    vm->SetIsBusy(false);
    harness.Settle();
    ClickShown(Item("signInButton"));
    EXPECT_TRUE(WaitForPage("LoginPage"));
}

TEST_F(RegisterAccountPageTest, IdleBusyErrorsAndServiceErrorInBothThemesAndSizes) {
    const QSize sizes[] = {{1280, 800}, {800, 600}};
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        const QString themeName = theme == shell::AppTheme::Dark ? "dark" : "light";
        harness.SetTheme(theme);
        Open();
        const auto shoot = [&](const QString& state) {
            for (const QSize size : sizes) {
                harness.Resize(size);
                harness.Settle();
                harness.Screenshot(
                    QString("register-page-%1-%2-%3x%4").arg(state, themeName).arg(size.width()).arg(size.height()));
                EXPECT_EQ(Item("headerBand")->height(), 220);
                EXPECT_EQ(Item("card")->width(), size.width() - 32);
            }
        };
        shoot("idle");
        ClickShown(Item("signUpButton"));
        shoot("errors");
        Vm()->SetIsBusy(true);
        shoot("busy");
        Vm()->SetIsBusy(false);
        RegisterAccountPageViewModel* vm = Vm();
        vm->SetFirstName("Ada");
        vm->SetLastName("Lovelace");
        vm->SetEmail(kEmail);
        vm->SetPassword("Engine#1843");
        vm->SetConfirmPassword("Engine#1843");
        vm->SetIsConfirmed(true);
        ClickShown(Item("signUpButton"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().PageDialogs().OpenCount() > 0; }, 10000));
        shoot("service-error");
        EXPECT_EQ(Alerts(), QStringList{Text("IAM_signup_error_title") + "|" + Text("IAM.Error.Email.AlreadyInUse") +
                                        "|OK"});
        harness.Resize({1280, 800});
    }
}

} // namespace
