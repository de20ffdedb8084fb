// The registration view model against the local cloud: the local checks of
// every field, the service's errors in one alert, where a registration leads,
// and the legal documents offered in the list picker.
#include "AccountPagesSupport.h"

#include "UrlCatcher.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "shell/preferences/PreferencesKeys.h"

#include <QDesktopServices>
#include <QScopeGuard>

namespace {

using account_pages::AccountPagesTest;
using pages::RegisterAccountPageViewModel;

struct Form {
    std::optional<QString> first = QStringLiteral("Grace");
    std::optional<QString> last = QStringLiteral("Hopper");
    std::optional<QString> email = QStringLiteral("grace@example.test");
    std::optional<QString> password = QStringLiteral("Cobol#1959");
    std::optional<QString> confirm = QStringLiteral("Cobol#1959");
    bool confirmed = true;
};

class RegisterAccountPageViewModelTest : public AccountPagesTest {
public:
    void TearDown() override {
        qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
        AccountPagesTest::TearDown();
    }
    // The web site the legal rows open: the preference (empty: none) and, over it, the local cloud's endpoints file.
    void UseWebSite(const QString& site, bool localCloud) {
        HarnessPreferences()->Set(shell::PreferencesKeys::ServiceWebsiteUrl, site);
        const QString endpoints = folder.filePath(QStringLiteral("endpoints.json"));
        if (localCloud && server->WriteEndpointsFile(endpoints))
            qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toLocal8Bit());
        else
            qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
    }
    std::unique_ptr<RegisterAccountPageViewModel> Filled(const Form& form) {
        auto vm = MakeRegister();
        vm->SetFirstNameText(form.first);
        vm->SetLastNameText(form.last);
        vm->SetEmailText(form.email);
        vm->SetPasswordText(form.password);
        vm->SetConfirmPasswordText(form.confirm);
        vm->SetIsConfirmed(form.confirmed);
        return vm;
    }
    // "Field=key" for each error shown, keys found back from their texts.
    QStringList Errors(const RegisterAccountPageViewModel& vm) {
        const std::pair<const char*, QString> shown[] = {
            {"FirstName", vm.FirstNameError()},          {"LastName", vm.LastNameError()},
            {"Email", vm.EmailError()},                  {"Password", vm.PasswordError()},
            {"ConfirmPassword", vm.ConfirmPasswordError()}, {"Terms", vm.ConfirmTermsError()}};
        const char* keys[] = {"register_account_first_name_required", "register_account_last_name_required",
                              "register_account_email_required",      "register_account_invalid_email",
                              "register_account_password_required",   "register_password_requirements_new",
                              "register_account_password_must_match", "register_account_confirm_terms"};
        QStringList errors;
        for (const auto& [field, text] : shown) {
            if (text.isEmpty())
                continue;
            QString key = "<unknown text>";
            for (const char* k : keys)
                if (Text(k) == text)
                    key = k;
            errors << QString::fromLatin1(field) + "=" + key;
        }
        return errors;
    }
};

TEST_F(RegisterAccountPageViewModelTest, EveryFieldIsCheckedAtOnce) {
    const QString invalid = "Email=register_account_invalid_email";
    const QString weak = "Password=register_password_requirements_new";
    struct Case {
        const char* name;
        Form form;
        QStringList errors;
    };
    const auto with = [](auto change) {
        Form form;
        change(form);
        return form;
    };
    const Case cases[] = {
        {"all valid", Form{}, {}},
        {"all empty, not agreed",
         Form{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
         {"FirstName=register_account_first_name_required", "LastName=register_account_last_name_required",
          "Email=register_account_email_required", "Password=register_account_password_required",
          "Terms=register_account_confirm_terms"}},
        {"names and e-mail of blanks",
         with([](Form& f) { f.first = " \t"; f.last = " "; f.email = "  "; }),
         {"FirstName=register_account_first_name_required", "LastName=register_account_last_name_required",
          "Email=register_account_email_required"}},
        {"one letter after the last dot", with([](Form& f) { f.email = "ada@example.t"; }), {invalid}},
        {"a digit after the last dot", with([](Form& f) { f.email = "ada@example.c0m"; }), {invalid}},
        {"a plus before the @", with([](Form& f) { f.email = "ada+cut@example.test"; }), {invalid}},
        {"an underscore in the domain", with([](Form& f) { f.email = "ada@ex_ample.test"; }), {invalid}},
        {"an underscore before the @", with([](Form& f) { f.email = "ada_l@example.test"; }), {}},
        {"upper case both sides", with([](Form& f) { f.email = "Ada.L@Example.TEST"; }), {}},
        {"letters and digits of other scripts", with([](Form& f) { f.email = "zoë٣@example.test"; }), {}},
        {"two dots in the local part (parser)", with([](Form& f) { f.email = "ada..l@example.test"; }), {invalid}},
        {"a leading dot (parser)", with([](Form& f) { f.email = ".ada@example.test"; }), {invalid}},
        {"two dots in the domain (parser)", with([](Form& f) { f.email = "ada@example..test"; }), {invalid}},
        {"seven characters", with([](Form& f) { f.password = f.confirm = "Ab#4567"; }), {weak}},
        {"lower case and digits only", with([](Form& f) { f.password = f.confirm = "abcdefg12"; }), {weak}},
        {"upper and lower case with digits", with([](Form& f) { f.password = f.confirm = "Abcdefg12"; }), {}},
        {"a blank counts toward length only", with([](Form& f) { f.password = f.confirm = "abc defg1"; }), {weak}},
        {"an accented letter is special", with([](Form& f) { f.password = f.confirm = "abcdéfg1"; }), {}},
        {"a confirmation differing in case",
         with([](Form& f) { f.confirm = "cobol#1959"; }), {"ConfirmPassword=register_account_password_must_match"}},
        {"no confirmation", with([](Form& f) { f.confirm = std::nullopt; }),
         {"ConfirmPassword=register_account_password_must_match"}},
        {"a weak password hides the mismatch", with([](Form& f) { f.password = "short"; f.confirm = "other"; }),
         {weak}},
        {"terms unticked", with([](Form& f) { f.confirmed = false; }), {"Terms=register_account_confirm_terms"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto vm = Filled(c.form);
        EXPECT_EQ(vm->Validate(), c.errors.isEmpty());
        EXPECT_EQ(Errors(*vm), c.errors);
    }

    // A failed form never reaches the service; names come back trimmed.
    server->ClearLog();
    auto vm = Filled(with([](Form& f) { f.first = "  Grace "; f.confirmed = false; }));
    testing_support::Wait(vm->OnSignUp());
    EXPECT_TRUE(Sent(cloudtest::Service::Account, kRegister).empty());
    EXPECT_EQ(vm->FirstName(), "Grace");
    EXPECT_FALSE(vm->IsBusy());
    EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0);
}

TEST_F(RegisterAccountPageViewModelTest, ServiceErrorsComeTranslatedInOneAlert) {
    const QString title = Text("IAM_signup_error_title");
    const QString ok = Text("ok_button");
    struct Case {
        const char* name;
        std::function<void()> script;
        Form form;
        QString message;
    };
    const Case cases[] = {
        {"an address in use", [] {}, [] { Form f; f.email = kEmail; return f; }(),
         Text("IAM.Error.Email.AlreadyInUse")},
        {"two keys in order, one unknown",
         [this] {
             Fault(cloudtest::Service::Account, kRegister, [](cloudtest::FaultScript& s) {
                 s.status = 400;
                 s.headers = {{"Content-Type", "application/json"}};
                 s.body = R"({"errors":["IAM.Error.Email.AlreadyInUse","IAM.Error.Not.A.Known.Key"]})";
             });
         },
         Form{}, Text("IAM.Error.Email.AlreadyInUse") + "\r\nIAM.Error.Not.A.Known.Key"},
        {"no reply",
         [this] { Fault(cloudtest::Service::Account, kRegister, [](cloudtest::FaultScript& s) { s.drop = true; }, 2); },
         Form{}, Text("IAM_unable_to_signup_now")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        auto vm = Filled(c.form);
        testing_support::Wait(vm->OnSignUp());
        EXPECT_FALSE(vm->IsBusy()) << "usable again while the alert shows";
        EXPECT_EQ(Alerts(), QStringList{title + "|" + c.message + "|" + ok});
        EXPECT_EQ(CurrentPage(), "Start");
        EXPECT_EQ(vm->Email(), c.form.email.value_or(QString()));
    }
}

TEST_F(RegisterAccountPageViewModelTest, ARegistrationLeadsHomeOrToSignInWithoutASession) {
    {
        auto vm = Filled(Form{});
        testing_support::Wait(vm->OnSignUp());
        EXPECT_EQ(MainStack(), QStringList{account_pages::kHome}) << "the home page replaces the stack";
        EXPECT_FALSE(api->SessionToken().isEmpty());
        EXPECT_FALSE(vm->IsBusy());
        EXPECT_EQ(Stored(StorageKeys::Email), std::nullopt) << "the e-mail is the login page's to keep";
        EXPECT_FALSE(preferences->ContainsKey("ShowIntro"));
    }
    Wait(api->Logout());
    ASSERT_TRUE(api->SessionToken().isEmpty());
    // The service takes the account but refuses the sign-in that follows.
    Fault(cloudtest::Service::Account, kLogin, [](cloudtest::FaultScript& s) { s.status = 401; });
    Form second;
    second.email = "second@example.test";
    auto vm = Filled(second);
    testing_support::Wait(vm->OnSignUp());
    EXPECT_TRUE(server->Accounts().HasAccount("second@example.test"));
    EXPECT_TRUE(WaitForPage("LoginPage"));
    EXPECT_EQ(MainStack(), QStringList{"LoginPage"});
    EXPECT_TRUE(api->SessionToken().isEmpty());

    // The sign-in that follows gets no reply: the account stands, so the way on is signing in, and
    // the failure is reported rather than lost.
    ASSERT_TRUE(harness.Navigate(QStringLiteral("/Start")).Success);
    reporter.reports.clear();
    Fault(cloudtest::Service::Account, kLogin, [](cloudtest::FaultScript& s) { s.drop = true; }, 2);
    Form third;
    third.email = "third@example.test";
    vm = Filled(third);
    EXPECT_NO_THROW(testing_support::Wait(vm->OnSignUp()));
    EXPECT_TRUE(server->Accounts().HasAccount("third@example.test"));
    EXPECT_TRUE(WaitForPage("LoginPage"));
    EXPECT_EQ(reporter.reports.size(), 1u);
    EXPECT_FALSE(vm->IsBusy());
    EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0) << "no sign-up error: the account was made";
}

// The rows open pages of the web site, where the About page's privacy policy is: the built-in
// site, the preference's, and the local cloud's from its endpoints file, which serves both pages.
TEST_F(RegisterAccountPageViewModelTest, TheLegalRowsOpenTheWebSitesPages) {
    testing_support::UrlCatcher browser;
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "handle");
    const auto unset = qScopeGuard([] {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    });
    const QString local = server->Origin(cloudtest::Service::Help);
    struct Case {
        const char* name;
        QString site;   // the preference; empty: none
        bool endpoints; // the local cloud's file in use
        QString origin; // of both pages
    };
    const Case cases[] = {
        {"built in", {}, false, QStringLiteral("https://www.larkspur.invalid")},
        {"preference", QStringLiteral("https://www.maker.example:8443/pages/help?hcUrl=%2Fen-US"), false,
         QStringLiteral("https://www.maker.example:8443")},
        {"local cloud over the preference", QStringLiteral("https://www.maker.example"), true, local},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseWebSite(c.site, c.endpoints);
        browser.opened.clear();
        auto vm = MakeRegister();
        for (int row : {0, 1}) {
            auto offering = vm->OnShowTerms();
            ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("row_1") != nullptr; }, 5000));
            EXPECT_EQ(harness.Find("RowText", harness.Find("row_0"))->property("text").toString(), "Terms of Use");
            EXPECT_EQ(harness.Find("RowText", harness.Find("row_1"))->property("text").toString(), "Privacy Policy");
            // The freshly shown picker takes its place once laid out; a click before that lands beside its rows.
            harness.Settle();
            harness.Click(harness.Find(QStringLiteral("row_%1").arg(row)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return browser.opened.size() == row + 1; }, 5000)) << "row " << row;
            testing_support::Wait(std::move(offering));
            harness.Settle();
        }
        EXPECT_EQ(browser.opened, (QStringList{c.origin + "/terms-of-use", c.origin + "/privacy-policy"}));
        EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0);
    }
    ClientSet set;
    auto client = set.make(cloud::SessionHeaders::None);
    for (const QString& address : browser.opened) {
        const cloud::HttpReply page = run(client.Get(address));
        EXPECT_EQ(page.status, 200) << address.toStdString();
        EXPECT_TRUE(page.Header("Content-Type").startsWith("text/html")) << address.toStdString();
    }
}

// No browser (offscreen opens nothing), or a site that is not https off loopback: the chosen
// row says so with its address, and nothing leaves for the plain http site.
TEST_F(RegisterAccountPageViewModelTest, WithoutABrowserOrOverPlainHttpAChosenLegalRowSaysItCannotBeOpened) {
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("http"); });
    struct Case {
        const char* name;
        QString site; // the preference
        bool endpoints;
        bool browser; // an http browser stands by
        QString address;
    };
    const Case cases[] = {
        {"no browser for the local cloud", {}, true, false,
         server->Origin(cloudtest::Service::Help) + "/privacy-policy"},
        {"plain http elsewhere", QStringLiteral("http://www.maker.example/pages/help"), false, true,
         QStringLiteral("http://www.maker.example/privacy-policy")},
    };
    testing_support::UrlCatcher browser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseWebSite(c.site, c.endpoints);
        if (c.browser)
            QDesktopServices::setUrlHandler("http", &browser, "handle");
        else
            QDesktopServices::unsetUrlHandler("http");
        auto vm = MakeRegister();
        auto offering = vm->OnShowTerms();
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("row_1") != nullptr; }, 5000));
        harness.Settle();
        harness.Click(harness.Find(QStringLiteral("row_1")));
        EXPECT_EQ(Alerts(), QStringList{"|No web browser could open the page. Its address is " + c.address + "|OK"});
        testing_support::Wait(std::move(offering));
        harness.Settle();
    }
    EXPECT_TRUE(browser.opened.isEmpty()) << browser.opened.join(' ').toStdString();
}

} // namespace
