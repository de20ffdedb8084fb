// The stand-alone Wi-Fi set-up wizard's view model against simulated cutters
// on 127.9.187.n, NetworkManager's stand-in (the computer's Wi-Fi adapter is
// hardware the tests cannot have) and the window's real alerts.
#include "NewConnectionTestSupport.h"
#include "NewConnectionWifiSupport.h"

#include "ProbeViewModel.h"
#include "pages/wifiwizard/WifiConnectionViewModel.h"

#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace newconnectiontest;
using pages::WifiConnectionViewModel;
using WPage = WifiConnectionViewModel::WIFIConnectionPage;
using shell::ServiceRegistry;

namespace {

const auto Block = WizardLoopback;

// A cutter on this file's block sharing the application's key tables.
struct BlockCutter : testing_support::SimulatedCutter {
    explicit BlockCutter(int n, QByteArray mac = "aa:bb:cc:dd:a1:b2")
        : SimulatedCutter(Block(n), std::move(mac), "PGDIYA") {
        const auto tables = cutter::KeyAgreementTables::Default();
        engine.wifi().moduli = tables.TAB_p;
        engine.wifi().bases = tables.TAB_g;
    }
};

class WifiWizardVM : public OpenerWifiTest {
protected:
    void SetUp() override {
        OpenerWifiTest::SetUp();
        if (HasFatalFailure())
            return;
        preferences = harness->Registry().resolve<core::IPreferences>();
        platform->addresses = {Block(200)};
    }
    std::unique_ptr<WifiConnectionViewModel> Make(const QString& accessPoint = Block(1)) {
        pages::WifiConnectionServices s;
        s.navigation = navigation;
        s.preferences = preferences;
        s.pageDialog = harness->Registry().resolve<shell::IPageDialogService>();
        s.i18n = harness->Registry().resolve<shell::II18n>();
        cutter::DiscoverySettings settings = AccessPointAt(accessPoint);
        settings.scanProbeTimeoutInMs = 500;
        s.probes = std::make_shared<cutter::ReachableDevices>(platform, settings);
        s.wifi = wifi.Connector();
        return std::make_unique<WifiConnectionViewModel>(std::move(s));
    }
    // Next to the network step, once the access-point search has filled the address.
    void ToNetworkStep(WifiConnectionViewModel& vm) {
        for (WPage page : {WPage::ConnectMachineWifi, WPage::EnterMachineAddress}) {
            ASSERT_TRUE(Run(vm.OnChangePage(page)));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm.EnterMachineAddress().has_value(); }, 5000));
        ASSERT_TRUE(Run(vm.OnChangePage(WPage::EnterNetworkInfo)));
        ASSERT_EQ(vm.VisiblePage(), WPage::EnterNetworkInfo) << shown.join(QLatin1Char(10)).toStdString();
    }
    QString Warning() { return Tr(*harness, "common_dialog_title_warning"); }
    QString Ok() { return Tr(*harness, "emb_btn_ok"); }

    std::shared_ptr<core::IPreferences> preferences;
};

} // namespace

TEST_F(WifiWizardVM, StartValuesTheAddressSectionAndTheRememberedAddress) {
    auto vm = Make();
    EXPECT_EQ(vm->VisiblePage(), WPage::InitiateMachineScreen);
    EXPECT_EQ(vm->EnterIpText(), "200");
    EXPECT_TRUE(vm->NetworkPasswordIsHidden());
    EXPECT_FALSE(vm->EnterMachineAddress().has_value());
    EXPECT_EQ(vm->FinalMachineIPAddress(), "192.168.16.254") << "no preference yet";
    EXPECT_FALSE(vm->ScanWifiButtonIsEnabled());

    vm->SetEnterIpText("17");
    vm->EnterIpAutoToggleCmd();
    EXPECT_EQ(vm->EnterIpText(), "0");
    vm->SetEnterIpText("99"); // ignored while Auto is on
    vm->EnterIpAutoToggleCmd();
    EXPECT_EQ(vm->EnterIpText(), "17");

    // Every set is stored, also one that changes nothing.
    vm->SetFinalMachineIPAddress(Block(9));
    preferences->Set(QStringLiteral("FinalMachineIPAddress"), QStringLiteral("elsewhere"));
    vm->SetFinalMachineIPAddress(Block(9));
    EXPECT_EQ(preferences->Get(QStringLiteral("FinalMachineIPAddress"), QString()), Block(9));
    EXPECT_EQ(Make()->FinalMachineIPAddress(), Block(9));

    // The scan is the phones': nothing happens here.
    ASSERT_TRUE(Run(vm->OnEnterNetworkInfoScanSSID()));
    EXPECT_TRUE(shown.isEmpty());

    // A typed host name is never looked up: it counts as no cutter.
    vm->SetEnterMachineAddressText(QStringLiteral("localhost"));
    std::pair<bool, QString> result;
    auto keep = [](QCoro::Task<std::pair<bool, QString>> t, std::pair<bool, QString>* out) -> QCoro::Task<> {
        *out = co_await std::move(t);
    };
    ASSERT_TRUE(Run(keep(vm->SwitchCutterToALocalWiFi(), &result)));
    EXPECT_EQ(result, std::make_pair(false, QStringLiteral("Couldn't make connection to Pavonis")));
}

TEST_F(WifiWizardVM, EachStepGuardHoldsOrWarnsAndPreviousNeverChecks) {
    BlockCutter accessPoint(1);
    wifi.Join(wifi.Network(QStringLiteral("Home"), 5180), QStringLiteral("Home"));
    auto vm = Make();
    bool offThread = false;
    QObject::connect(vm.get(), &WifiConnectionViewModel::VisiblePageChanged, vm.get(),
                     [&] { offThread |= QThread::currentThread() != qApp->thread(); });
    const QString manual = QStringLiteral("%1|Failed to connect to the cutting machine. You should enter its IP manually.|%2");
    struct Row {
        const char* what;
        std::function<void()> before;
        WPage target;
        WPage after;
        QString alert; // "" for none; %1 the warning title, %2 OK
    };
    const Row rows[] = {
        {"start", [] {}, WPage::ConnectMachineWifi, WPage::ConnectMachineWifi, {}},
        {"the access point searched", [] {}, WPage::EnterMachineAddress, WPage::EnterMachineAddress, {}},
        {"an empty address", [&] { vm->SetEnterMachineAddressText(QString()); }, WPage::EnterNetworkInfo,
         WPage::EnterMachineAddress, manual},
        {"no cutter at the address warns and goes on", [&] { vm->SetEnterMachineAddressText(Block(2)); },
         WPage::EnterNetworkInfo, WPage::EnterNetworkInfo,
         QStringLiteral("%1|Failed to connect to the cutting machine.|%2")},
        {"back needs no check", [] {}, WPage::EnterMachineAddress, WPage::EnterMachineAddress, {}},
        {"the cutter answers", [&] { vm->SetEnterMachineAddressText(accessPoint.address); }, WPage::EnterNetworkInfo,
         WPage::EnterNetworkInfo, {}},
        {"a refused credential text", [&] { vm->SetEnterIpText("300"); }, WPage::ReconnectNetwork, WPage::EnterNetworkInfo,
         QStringLiteral("Wi-Fi connection error|Unable to connect Wi-Fi - error The last part of the address must be 0 "
                        "or a number from 1 to 254.|OK")},
        {"handed over", [&] {
             vm->SetEnterIpText("5");
             vm->SetEnterSSIDText("My,Net");
             vm->SetEnterPasswordText("pw");
         },
         WPage::ReconnectNetwork, WPage::ReconnectNetwork, {}},
        {"not on the typed network", [] {}, WPage::EnterFinalMachineAddress, WPage::ReconnectNetwork,
         QStringLiteral("%1|Cannot locate the device - the current device is not on the same network or we may not "
                        "have permissions to check the network.|%2")},
        {"on it, the stored address used", [&] {
             wifi.Join(wifi.Network(QStringLiteral("My,Net"), 5180), QStringLiteral("My,Net"));
             vm->SetFinalMachineIPAddress(Block(3));
         },
         WPage::EnterFinalMachineAddress, WPage::EnterFinalMachineAddress, {}},
        {"no cutter at the final address",
         [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return vm->FinalMachineIPAddress().isEmpty(); }, 5000)); },
         WPage::ConnectionSuccessful, WPage::EnterFinalMachineAddress,
         QStringLiteral("%1|Connection Failed|%2")},
        {"found", [&] { vm->SetFinalMachineIPAddress(accessPoint.address); }, WPage::ConnectionSuccessful,
         WPage::ConnectionSuccessful, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.before();
        shown.clear();
        ASSERT_TRUE(Run(vm->OnChangePage(row.target)));
        EXPECT_EQ(vm->VisiblePage(), row.after);
        const QString alert = row.alert.contains(QLatin1String("%1")) ? row.alert.arg(Warning(), Ok()) : row.alert;
        EXPECT_EQ(shown, alert.isEmpty() ? QStringList() : QStringList{alert});
        if (QString::fromLatin1(row.what) == "the access point searched") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return vm->EnterMachineAddress().has_value(); }, 5000));
            EXPECT_EQ(vm->EnterMachineAddressText(), accessPoint.address) << "found at the access-point address";
        }
    }
    ASSERT_EQ(accessPoint.engine.wifi().credentials().size(), 1u);
    EXPECT_EQ(accessPoint.engine.wifi().credentials()[0].ssid, "My,Net");
    EXPECT_EQ(accessPoint.engine.wifi().credentials()[0].addressSection, "5");
    EXPECT_FALSE(offThread) << "every step change is seen on the UI thread";

    // Done closes the wizard.
    vm->DoneButtonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigation->backs.size() == 1; }, 3000));
}

TEST_F(WifiWizardVM, TheHandOverIsEncryptedAndFailsWithItsReason) {
    struct Row {
        const char* what;
        QString ssid, password;
        int publicValueLength;
        bool silent;
        QString error; // empty: sent
        QString announced;
    };
    const QString failed = QStringLiteral("Failed to send the Wi-Fi credentials to the Pavonis 4");
    const Row rows[] = {
        {"sixteen characters", "HomeNet", "passwd", 32, false, {}, "SETWIFI=48"}, // "HomeNet,passwd,0"
        {"a comma escaped", "Ho,me", "pw", 32, false, {}, "SETWIFI=43"},          // "Ho\,me,pw,0"
        {"31 bytes after ;", "Home", "pw", 31, false, failed, "SETWIFI=41"},
        {"33 bytes after ;", "Home", "pw", 33, false, failed, "SETWIFI=41"},
        {"a silent cutter", "Home", "pw", 32, true, "Couldn't get version of Pavonis.", {}},
        {"nothing listens", "Home", "pw", 32, false, "Couldn't make connection to Pavonis", {}},
        {"a password beyond Latin-1", "Home", "p\u013Bw", 32, false,
         "The Wi-Fi password holds a character that cannot be sent to the Pavonis machine. Only characters up to "
         "U+00FF (Latin-1) can be sent.",
         {}},
    };
    int n = 20;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BlockCutter cutter(++n);
        cutter.engine.wifi().publicValueLength = row.publicValueLength;
        cutter.frontEnd.faults().noReply = row.silent;
        auto vm = Make();
        vm->SetEnterMachineAddressText(QLatin1String(row.what) == "nothing listens" ? Block(99) : cutter.address);
        vm->SetEnterSSIDText(row.ssid);
        vm->SetEnterPasswordText(row.password);
        vm->EnterIpAutoToggleCmd(); // "0"
        std::pair<bool, QString> result;
        auto keep = [](QCoro::Task<std::pair<bool, QString>> t, std::pair<bool, QString>* out) -> QCoro::Task<> {
            *out = co_await std::move(t);
        };
        ASSERT_TRUE(Run(keep(vm->SwitchCutterToALocalWiFi(), &result)));
        EXPECT_EQ(result.first, row.error.isEmpty());
        EXPECT_EQ(result.second, row.error);
        const QString commands = cutter.Commands().join(' ');
        EXPECT_EQ(commands.contains("SETWIFI"), !row.announced.isEmpty()) << commands.toStdString();
        if (!row.announced.isEmpty()) {
            EXPECT_TRUE(cutter.Commands().contains(row.announced)) << commands.toStdString();
        }
        if (row.error.isEmpty()) {
            ASSERT_EQ(cutter.engine.wifi().credentials().size(), 1u);
            EXPECT_EQ(QString::fromLatin1(cutter.engine.wifi().credentials()[0].ssid), row.ssid);
            EXPECT_EQ(QString::fromLatin1(cutter.engine.wifi().credentials()[0].password), row.password);
            EXPECT_EQ(cutter.engine.wifi().credentials()[0].addressSection, "0");
        }
    }
}

TEST_F(WifiWizardVM, AutoSearchesTheSubnetAndAFixedSectionWaitsForItsSearch) {
    BlockCutter first(60, "aa:bb:cc:dd:00:60"), second(61, "aa:bb:cc:dd:00:61");
    wifi.Join(wifi.Network(QStringLiteral("Home"), 5180), QStringLiteral("Home"));
    const QString locating = QStringLiteral("%1|Locating the cutter on the local network and verifying connection - this "
                                            "may take a few seconds.|%2");
    auto vm = Make(first.address);
    vm->SetEnterSSIDText(QStringLiteral("Home"));
    vm->SetEnterIpText(QStringLiteral("0")); // typed: the same as Auto
    bool scanning = false;
    QObject::connect(vm.get(), &WifiConnectionViewModel::ReconnectIsScanningChanged, vm.get(),
                     [&] { scanning |= vm->ReconnectIsScanning(); });
    ToNetworkStep(*vm);
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::ReconnectNetwork)));
    ASSERT_EQ(vm->VisiblePage(), WPage::ReconnectNetwork) << shown.join(QLatin1Char(10)).toStdString();
    shown.clear();
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::EnterFinalMachineAddress)));
    EXPECT_EQ(shown, QStringList{locating.arg(Warning(), Ok())});
    EXPECT_TRUE(scanning);
    EXPECT_FALSE(vm->ReconnectIsScanning());
    EXPECT_EQ(vm->VisiblePage(), WPage::EnterFinalMachineAddress);
    // The first cutter that answered, its last byte as the section.
    const QString found = vm->FinalMachineIPAddress();
    EXPECT_TRUE(found == first.address || found == second.address) << found.toStdString();
    EXPECT_EQ(vm->EnterIpText(), found.section(u'.', 3));

    // Nothing answers: the alert, and an empty stored address.
    first.frontEnd.setRefuseConnections(true);
    second.frontEnd.setRefuseConnections(true);
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::ReconnectNetwork)));
    vm->SetEnterIpText(QStringLiteral("0"));
    shown.clear();
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::EnterFinalMachineAddress)));
    EXPECT_EQ(shown, (QStringList{locating.arg(Warning(), Ok()),
                                  QStringLiteral("%1|Failed to communicate to the cutter on the local network.|%2")
                                      .arg(Warning(), Ok())}));
    EXPECT_EQ(vm->VisiblePage(), WPage::EnterFinalMachineAddress);
    EXPECT_EQ(preferences->Get(QStringLiteral("FinalMachineIPAddress"), QStringLiteral("unset")), "");

    // A fixed section with a stored empty address stays until its search has filled it.
    second.frontEnd.setRefuseConnections(false);
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::ReconnectNetwork)));
    vm->SetEnterIpText(QStringLiteral("61"));
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::EnterFinalMachineAddress)));
    EXPECT_EQ(vm->VisiblePage(), WPage::ReconnectNetwork);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->FinalMachineIPAddress() == second.address; }, 5000));
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::EnterFinalMachineAddress)));
    EXPECT_EQ(vm->VisiblePage(), WPage::EnterFinalMachineAddress);
}

TEST_F(WifiWizardVM, PreviousThenNextHandsOverAgainAndASecondTapIsIgnored) {
    BlockCutter cutter(40);
    auto vm = Make(cutter.address);
    vm->SetEnterSSIDText(QStringLiteral("Home"));
    vm->SetEnterPasswordText(QStringLiteral("pw"));
    ToNetworkStep(*vm);
    // Two quick taps on Next: one hand-over.
    vm->EnterNetworkInfoNextButtonClick();
    EXPECT_TRUE(vm->IsChangingPage());
    vm->EnterNetworkInfoNextButtonClick();
    ASSERT_TRUE(WaitAnswering(*harness, [&] { return vm->VisiblePage() == WPage::ReconnectNetwork && !vm->IsChangingPage(); }, &shown)) << shown.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(cutter.engine.wifi().credentials().size(), 1u);
    // Previous, then Next: handed over again.
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::EnterNetworkInfo)));
    ASSERT_TRUE(Run(vm->OnChangePage(WPage::ReconnectNetwork)));
    EXPECT_EQ(vm->VisiblePage(), WPage::ReconnectNetwork);
    EXPECT_EQ(cutter.engine.wifi().credentials().size(), 2u);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}
