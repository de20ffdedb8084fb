// A start without a usable keyring, through the real loading and login pages
// offscreen against the local cloud: without a session bus, with a bus that
// has no Secret Service, and with a Secret Service that never answers. Each
// runs in a child process of its own (the keyring library keeps its first bus
// for the whole process). The user is told once, in words, that the sign-in
// cannot be kept, the loading page routes, the sign-in works for the session
// and no page reads a view model that has gone.
#include "StartupTestSupport.h"

#include "AlertAnswers.h"
#include "AppTableSupport.h"
#include "InertBus.h"
#include "KeyringlessChild.h"
#include "ProbeViewModel.h"

#include "app/AppNavigationTable.h"
#include "cloud/secure/Auth.h"
#include "pages/account/LoginPageViewModel.h"

#include <QProcess>
#include <QQmlComponent>
#include <QTemporaryDir>

using namespace startup_support;
using testing_support::QuickHarness;

namespace {

const char* const kUnkeptChild = "STITCHWORK_UNKEPT_SIGN_IN_CHILD";
const QString kUnkeptAlert = QStringLiteral(
    "Your sign-in cannot be kept|No keyring could be reached, so your sign-in cannot be kept after the application "
    "closes. You can still sign in for this session.|OK");

// The child's start: the application's loading and login rows, the home page a probe.
class UnkeptSignInStart {
public:
    UnkeptSignInStart() {
        EXPECT_TRUE(server.IsRunning());
        EXPECT_TRUE(server.Accounts()
                        .Register(QStringLiteral("Ada"), QStringLiteral("Lovelace"), kEmail, kPassword, kPassword)
                        .isEmpty());
        PointAt(*harness.Registry().resolve<core::IPreferences>(), server);
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("ShowIntro"), false);
    }

    static shell::NavigationTable Table(QStringList& log) {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        for (const char* name : {"LoadingPage", "LoginPage"}) {
            const auto* row = app.findPage(QString::fromLatin1(name));
            table.page(row->name, row->module, row->type, row->makeViewModel);
        }
        for (const char* name : {"AppIntroPage", "CraftingMachineHomePage"}) {
            const QString page = QString::fromLatin1(name);
            table.page(page, QStringLiteral("Stitchwork.TestPages"), "ProbePage", [&log, page](shell::ServiceRegistry&) {
                return std::make_unique<testpages::ProbeViewModel>(page, log);
            });
        }
        table.navigationContainer();
        return table;
    }
    static void Register(shell::ServiceRegistry& r, const QString& folder) {
        RegisterCloud(r, folder, QStringLiteral("stitchwork-test-unkept-sign-in"), std::chrono::milliseconds(1500));
        r.addSingleton<cloud::IAuth, cloud::Auth>([folder](shell::ServiceRegistry& r) {
            return std::make_shared<cloud::Auth>(r.resolve<cloud::IApi>(), r.resolve<cloud::ISecureStorage>(),
                                                 r.resolve<core::IPreferences>(), folder + QStringLiteral("/downloads"));
        });
        r.addInstance(std::make_shared<pages::StaffCheckTimings>(pages::StaffCheckTimings{std::chrono::milliseconds(50), 500}));
    }

    QString Page() { return harness.Navigation().CurrentPageName(); }
    QStringList Alerts(int waitMs) {
        testing_support::AlertAnswering how;
        how.expected = 1;
        how.waitMs = waitMs;
        how.screenshot = &shot;
        return testing_support::AnswerAlerts(harness, how);
    }

    QStringList log;
    cloudtest::CloudTestServer server{OnBlock()};
    QuickHarness harness{Table(log), &UnkeptSignInStart::Register};
    QString shot = QStringLiteral("startup-sign-in-not-kept");
};

TEST(StartupWithoutKeyring, ChildStart) {
    if (!qEnvironmentVariableIsSet(kUnkeptChild))
        GTEST_SKIP() << "run by the parent in a child process without a keyring";
    UnkeptSignInStart start;
    QuickHarness& harness = start.harness;
    ASSERT_TRUE(harness.Navigate(QStringLiteral("LoadingPage")).Success);
    auto* loading = qobject_cast<pages::LoadingPageViewModel*>(harness.Navigation().TopViewModel());
    ASSERT_NE(loading, nullptr);
    const auto routine = loading->Routine();
    EXPECT_EQ(start.Alerts(10000), QStringList{kUnkeptAlert}) << "said once, in words, before routing";
    ASSERT_TRUE(AwaitRoutine(routine, 10000)->Finished) << "the loading page routes";
    EXPECT_TRUE(routine->Error.isEmpty()) << routine->Error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return start.Page() == QStringLiteral("LoginPage"); }, 5000));
    harness.Settle();

    // Signing in works for the session, and the notice is not given again.
    harness.Click(harness.Find(QStringLiteral("emailEntry")));
    harness.Type(kEmail);
    harness.Click(harness.Find(QStringLiteral("passwordEntry")));
    harness.Type(kPassword);
    harness.Click(harness.Find(QStringLiteral("signInButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return start.Page() == QStringLiteral("CraftingMachineHomePage"); }, 10000))
        << "on " << start.Page().toStdString();
    EXPECT_TRUE(testing_support::AnswerAlerts(harness, {}).isEmpty()) << "no second notice, no failure alert";
    const auto api = harness.Registry().resolve<cloud::IApi>();
    EXPECT_FALSE(api->SessionToken().isEmpty()) << "signed in for the session";
    EXPECT_FALSE(harness.Registry().resolve<cloud::ISecureStorage>()->KeepsEntries());

    // A login page whose view model has gone reads nothing of it.
    QQmlComponent component(&harness.Engine());
    component.setData("import Stitchwork.Pages\nLoginPage { vm: null }", {});
    std::unique_ptr<QQuickItem> orphan(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(orphan, nullptr) << component.errorString().toStdString();
    orphan->setParentItem(harness.Window().contentItem());
    orphan->setSize(harness.Window().contentItem()->size());
    harness.Settle();
    harness.Click(harness.Find(QStringLiteral("signInButton"), orphan.get()));
    EXPECT_TRUE(harness.QmlWarnings().isEmpty()) << harness.QmlWarnings().join('\n').toStdString();
    orphan.reset();
    harness.Settle();
}

TEST(StartupWithoutKeyring, EachStartTellsOnceRoutesAndSignsInForTheSession) {
    if (qEnvironmentVariableIsSet(kUnkeptChild))
        GTEST_SKIP() << "the child runs only its start";
    const struct {
        const char* name;
        bool bus;
        bool silentKeyring; // a Secret Service that takes calls and never answers
    } starts[] = {
        {"no session bus", false, false},
        {"a bus without a Secret Service", true, false},
        {"a Secret Service that never answers", true, true},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        std::unique_ptr<testing_support::InertBus> bus;
        QProcess silent;
        QString address;
        if (start.bus) {
            bus = std::make_unique<testing_support::InertBus>(home.path());
            address = bus->Address();
            ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start";
        }
        if (start.silentKeyring) {
            QProcessEnvironment silentEnv = QProcessEnvironment::systemEnvironment();
            silentEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
            silent.setProcessEnvironment(silentEnv);
            silent.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import dbus, time\n"
                                         "bus = dbus.SessionBus()\n"
                                         "bus.request_name('org.freedesktop.secrets')\n"
                                         "print('owned', flush=True)\n"
                                         "time.sleep(120)\n")});
            ASSERT_TRUE(silent.waitForReadyRead(10000)) << "the silent keyring did not start";
        }
        const testing_support::ChildRun child = testing_support::RunKeyringlessChild(
            home.path(), address, kUnkeptChild, QStringLiteral("StartupWithoutKeyring_test.cpp"),
            QStringLiteral("StartupWithoutKeyring.ChildStart"), 60000);
        silent.kill();
        silent.waitForFinished();
        ASSERT_TRUE(child.finished) << "the start did not end\n" << child.output.toStdString();
        EXPECT_TRUE(child.Passed()) << child.output.toStdString();
    }
}

} // namespace
