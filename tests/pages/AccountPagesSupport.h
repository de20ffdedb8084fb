#pragma once
// The sign-in and registration pages against the local cloud on 127.9.188,
// the real keyring and the real navigation, dialogs and alerts offscreen: the
// application's rows, with a plain stand-in for the crafting home page and a
// plain "Start" page to begin from. View-model tests make their view models
// over the same services.
#include "../cloud/AccountTestSupport.h"
#include "AlertAnswers.h"
#include "AppTableSupport.h"
#include "QuickHarness.h"

#include "cloud/secure/Auth.h"
#include "pages/account/LoginPageViewModel.h"
#include "pages/account/RegisterAccountPageViewModel.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/NavigationService.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace account_pages {

using testing_support::QuickHarness;

inline const QString kHome = QStringLiteral("CraftingMachineHomePage");

// One field of a form body as the server received it.
inline QString FormField(const QByteArray& body, const QString& name) {
    QString text = QString::fromUtf8(body);
    text.replace(QLatin1Char('+'), QStringLiteral("%20"));
    return QUrlQuery(text).queryItemValue(name, QUrl::FullyDecoded);
}

class AccountPagesTest : public AccountTest {
public:
    AccountPagesTest() : AccountPagesTest(Table(), {}) {}

    void SetUp() override {
        AccountTest::SetUp();
        if (IsSkipped())
            return;
        auth = std::make_shared<cloud::Auth>(api, store, preferences, folder.filePath(QStringLiteral("downloads")));
        previousReporter = shell::ICrashReporter::Current();
        shell::ICrashReporter::SetCurrent(&reporter);
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/Start")).Success);
    }
    void TearDown() override {
        shell::ICrashReporter::SetCurrent(previousReporter);
        AccountTest::TearDown();
    }

    static shell::NavigationTable Table() {
        shell::NavigationTable table = AppTableWithout({kHome});
        table.page(kHome, QStringLiteral("Stitchwork.TestPages"), QStringLiteral("PlainPage"));
        table.page(QStringLiteral("Start"), QStringLiteral("Stitchwork.TestPages"), QStringLiteral("PlainPage"));
        return table;
    }

    std::shared_ptr<shell::INavigationService> Navigation() {
        return harness.Registry().resolve<shell::INavigationService>();
    }
    std::shared_ptr<shell::II18n> Texts() { return harness.Registry().resolve<shell::II18n>(); }
    QString Text(const char* key) { return Texts()->GetString(QString::fromLatin1(key)); }
    std::shared_ptr<core::IPreferences> HarnessPreferences() {
        return harness.Registry().resolve<core::IPreferences>();
    }

    // A short staff check, so it ends within the test.
    static inline const pages::StaffCheckTimings kShortStaffCheck{std::chrono::milliseconds(50), 2000};

    std::unique_ptr<pages::LoginPageViewModel> MakeLogin(pages::StaffCheckTimings timings = kShortStaffCheck) {
        return std::make_unique<pages::LoginPageViewModel>(
            harness.Registry().resolve<shell::IAnalytics>(), Navigation(),
            harness.Registry().resolve<shell::IPageDialogService>(), Texts(), api, auth, store, preferences, timings);
    }
    std::unique_ptr<pages::RegisterAccountPageViewModel> MakeRegister() {
        return std::make_unique<pages::RegisterAccountPageViewModel>(
            harness.Registry().resolve<shell::IPageDialogService>(), harness.Registry().resolve<shell::IAnalytics>(),
            HarnessPreferences(), api, Texts(), Navigation(),
            harness.Registry().resolve<shell::IDialogService>());
    }

    QString CurrentPage() { return harness.Navigation().CurrentPageName(); }
    QStringList MainStack() { return harness.Navigation().Names(shell::NavigationService::Layer::Main); }
    bool WaitForPage(const QString& name, int ms = 10000) {
        return QTest::qWaitFor([&] { return CurrentPage() == name; }, ms);
    }
    // "title|message|button" of each alert that shows within waitMs, each closed with its button.
    QStringList Alerts(int expected = 1, int waitMs = 10000) {
        testing_support::AlertAnswering how;
        how.expected = expected;
        how.waitMs = waitMs;
        return testing_support::AnswerAlerts(harness, how);
    }

    // The rows' services come from this fixture, made in SetUp after the harness.
    QuickHarness harness;
    std::shared_ptr<cloud::Auth> auth;
    shell::ICrashReporter* previousReporter = nullptr;

protected:
    // Other pages' tests: their own table, and services beyond the account's.
    AccountPagesTest(shell::NavigationTable table, QuickHarness::Registrations extra)
        : harness(std::move(table), [this, extra](shell::ServiceRegistry& r, const QString& folder) {
              r.addSingleton<cloud::IApi, cloud::API>([this](shell::ServiceRegistry&) { return api; });
              r.addSingleton<cloud::IAuth, cloud::Auth>([this](shell::ServiceRegistry&) { return auth; });
              r.addSingleton<cloud::ISecureStorage, cloud::KeychainSecureStorage>(
                  [this](shell::ServiceRegistry&) { return store; });
              r.addInstance(std::make_shared<pages::StaffCheckTimings>(kShortStaffCheck));
              if (extra)
                  extra(r, folder);
          }) {
        serverBlock = QStringLiteral("127.9.188");
    }
};

} // namespace account_pages
