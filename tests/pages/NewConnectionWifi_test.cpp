// The add-a-cutter wizard's Wi-Fi roads in its view model: the scanned lists
// on NetworkManager's stand-in, the permission rows, and the hand-over to
// simulated cutters on 127.9.184.1-99 with the window's real alerts.
#include "NewConnectionTestSupport.h"
#include "NewConnectionWifiSupport.h"

#include "LocaleScope.h"
#include "ProbeViewModel.h"
#include "pages/newconnection/SSIDEntry.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace newconnectiontest;
using cutter::CraftingMachineConnectionType;
using cutter::CraftingMachineSize;
using pages::NewConnectionViewModel;
using shell::ServiceRegistry;

namespace {

const QString kAlertOk = QStringLiteral("alertCancel"); // a one-button alert's button
const QString kAccept = QStringLiteral("alertAccept");

class NewConnectionWifi : public OpenerWifiTest {
protected:
    void SetUp() override {
        OpenerWifiTest::SetUp();
        if (HasFatalFailure())
            return;
        machines = std::make_shared<cutter::CraftingMachinesService>(harness->Registry().resolve<core::IPreferences>(),
                                                                    nullptr);
    }
    // The computer on "Home": a 2.4 GHz network the scan lists, or a 5 GHz one it leaves out.
    void AtHome(bool listed = false) {
        homePoint = wifi.Network(QStringLiteral("Home"), listed ? 2437 : 5180);
        wifi.Join(homePoint, QStringLiteral("Home"));
    }
    std::unique_ptr<NewConnectionViewModel> Make(const QString& accessPoint = WifiLoopback(1)) {
        pages::NewConnectionServices s = WindowWizardServices(*harness, navigation);
        s.machines = machines;
        s.zeroconf = zeroconf;
        s.probes = std::make_shared<cutter::ReachableDevices>(platform, AccessPointAt(accessPoint));
        s.wifi = wifi.Connector(connectorClock);
        s.permissions = permissions;
        s.clock = clock;
        s.preferences = harness->Registry().resolve<core::IPreferences>();
        return std::make_unique<NewConnectionViewModel>(std::move(s));
    }
    template <class T>
    T Await(QCoro::Task<T> task, QStringList answers = {}) {
        std::optional<T> result;
        auto keep = [](QCoro::Task<T> t, std::optional<T>* out) -> QCoro::Task<> { *out = co_await std::move(t); };
        EXPECT_TRUE(Run(keep(std::move(task), &result), std::move(answers)));
        return result.value_or(T{});
    }
    static QStringList Names(const NewConnectionViewModel& vm, bool selectedOnly = false) {
        QStringList names;
        for (pages::SSIDEntry* entry : vm.SSIDs())
            if (!selectedOnly || entry->IsSelected())
                names << entry->Name();
        return names;
    }
    QString T(const char* key) { return Tr(*harness, key); }
    QString NotFound() {
        return QStringLiteral("|%1|%2/%3").arg(T("crafting_new_connection_Pavonis_machine_hotspot_not_found"),
                                               T("common_label_try_again"), T("emb_btn_cancel"));
    }
    QString Shown() const { return shown.join(u'\n'); }
    // The automatic road's start: the cutter's access point chosen by a scan, "Home" picked.
    std::unique_ptr<NewConnectionViewModel> ReadyToHandOver(const QString& password = QStringLiteral("secret pass")) {
        AtHome(true);
        wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
        auto vm = Make();
        vm->ShowPage(Page::ResetMachine);
        EXPECT_TRUE(Run(vm->OnNextPage(Page::EnterSSIDAndPassword)));
        EXPECT_EQ(vm->VisiblePage(), Page::EnterSSIDAndPassword);
        EXPECT_EQ(vm->ChosenCutterAP(), "pavonis_a1b2");
        vm->SetWiFiPassword(password);
        return vm;
    }

    // The manual road's start: the user has joined the cutter's access point by hand.
    std::unique_ptr<NewConnectionViewModel> JoinedByHand(const AccessPointCutter& cutter, const QString& home) {
        zeroconf->hosts = {{cutter.home, "Kestrel-A1B2"}};
        AtHome(true);
        const QString point = wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
        auto vm = Make(cutter.address);
        vm->ShowPage(Page::ConnectMachineWiFi);
        vm->SetWiFiSSID(home);
        wifi.Join(point, QStringLiteral("pavonis_a1b2"));
        return vm;
    }
    static QByteArray Received(const AccessPointCutter& cutter) {
        QByteArray raw;
        for (const auto& entry : cutter.engine.log())
            raw += entry.raw;
        return raw;
    }

    QString homePoint;
    std::shared_ptr<cutter::CraftingMachinesService> machines;
    std::shared_ptr<ScriptedZeroconf> zeroconf = std::make_shared<ScriptedZeroconf>();
    std::shared_ptr<FastClock> clock = std::make_shared<FastClock>();
    std::shared_ptr<FastClock> connectorClock = std::make_shared<FastClock>();
    std::shared_ptr<cutter::IPermissionService> permissions; // none: granted
};

} // namespace

TEST_F(NewConnectionWifi, ScannedNamesAreSortedSplitAndTheCurrentNetworkComesFirst) {
    testing_support::LocaleScope english("en_US");
    AtHome(true);
    for (const char* name : {"Zed", "home", "Alpha", "pavonis_a1b2", "Pavonis_X", "   "})
        wifi.Network(QString::fromLatin1(name), 2412);
    wifi.Network(QStringLiteral("Home"), 2462); // the same name on another channel
    wifi.Network(QStringLiteral("Fast"), 5180);
    auto vm = Make();
    vm->ShowPage(Page::ResetMachine);
    ASSERT_TRUE(Run(vm->OnNextPage(Page::EnterSSIDAndPassword)));

    EXPECT_EQ(vm->VisiblePage(), Page::EnterSSIDAndPassword);
    EXPECT_EQ(vm->WiFiSSID(), "Home");
    EXPECT_EQ(Names(*vm), (QStringList{"Home", "Alpha", "home", "Pavonis_X", "Zed"}));
    EXPECT_EQ(Names(*vm, true), QStringList{"Home"});
    EXPECT_EQ(vm->ChosenCutterAP(), "pavonis_a1b2") << "one access point is taken without asking";
    EXPECT_TRUE(vm->CanSearchForSSIDNetworks());
    EXPECT_TRUE(QTest::qWaitFor([&] { return vm->SpinnerCounter() == 0; }, 2000)) << "the veil goes";
    EXPECT_TRUE(shown.isEmpty()) << Shown().toStdString();

    // A tap selects exactly that row; the name reaches WiFiSSID only at Continue.
    vm->SSIDEntryTappedCommand(vm->SSIDs()[2]);
    EXPECT_EQ(Names(*vm, true), QStringList{"home"});
    vm->SSIDEntryTappedCommand(vm.get());
    EXPECT_EQ(Names(*vm, true), QStringList{"home"});
    EXPECT_EQ(vm->WiFiSSID(), "Home");

    // The current network's name is read without surrounding quotation marks.
    wifi.Join(wifi.Network(QStringLiteral("\"Quoted\""), 5180), QStringLiteral("\"Quoted\""));
    EXPECT_EQ(Await(vm->FindCurrentNetworkSSIDAsync()), "Quoted");
}

TEST_F(NewConnectionWifi, SeveralAccessPointsAreOfferedOneAtATimeUntilOneIsTaken) {
    AtHome(true);
    for (const char* name : {"pavonis_0003", "pavonis_0001", "pavonis_0002"})
        wifi.Network(QString::fromLatin1(name), 2412);
    auto vm = Make();
    vm->ShowPage(Page::ResetMachine);
    ASSERT_TRUE(Run(vm->OnNextPage(Page::EnterSSIDAndPassword), {QStringLiteral("alertCancel"), kAccept}));
    const QString question = QStringLiteral("Choose among multiple Cutter Access Points|Use detected Cutter Access Point %1 ?|%2/%3")
                                 .arg("%1", T("common_btn_continue"), T("common_label_ignore"));
    EXPECT_EQ(shown, (QStringList{question.arg("pavonis_0001"), question.arg("pavonis_0002")}));
    EXPECT_EQ(vm->ChosenCutterAP(), "pavonis_0002");
    EXPECT_EQ(vm->VisiblePage(), Page::EnterSSIDAndPassword);
    EXPECT_EQ(Names(*vm), QStringList{"Home"});

    // All ignored: none chosen.
    shown.clear();
    EXPECT_TRUE(Await(vm->PopulateSSIDsInEnterSSIDPasswordPage({"pavonis_0001", "pavonis_0002", "Home"}, "Home"),
                      {"alertCancel", "alertCancel"}));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(vm->ChosenCutterAP(), "");
    EXPECT_EQ(Names(*vm), QStringList{"Home"});
}

TEST_F(NewConnectionWifi, HomeNetworksAloneNeverEndACycleEarly) {
    AtHome(true);
    wifi.Network(QStringLiteral("Neighbour"), 2412);
    auto vm = Make();
    // Past the limit: "Try again" starts another 10 s, Cancel leads to the menu.
    vm->ShowPage(Page::ResetMachine);
    ASSERT_TRUE(Run(vm->OnNextPage(Page::EnterSSIDAndPassword), {kAccept, QStringLiteral("alertCancel")}));
    EXPECT_EQ(shown, (QStringList{NotFound(), NotFound()}));
    EXPECT_EQ(vm->VisiblePage(), Page::WifiSetUpMenu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vm->SpinnerCounter() == 0; }, 2000)) << "the veil goes";
    // Each cycle waits 100 ms, then scans every 2 s until more than 10 s have passed.
    EXPECT_EQ(clock->sleeps, 2 * 7);
}

TEST_F(NewConnectionWifi, AnEmptyScanIsReportedAfterEveryAttempt) {
    auto vm = Make(); // no network in reach at all
    const auto outcome = Await(vm->CollectWiFi2GHzNetworkSSIDs(2.5));
    const QString noNetworks = QStringLiteral("%1|%2|%3").arg(T("crafting_wificonnect_ssid_scan_error_title"),
                                                              T("crafting_wificonnect_ssid_scan_error_nothing_found"),
                                                              T("emb_btn_ok"));
    EXPECT_EQ(shown, (QStringList{noNetworks, noNetworks, noNetworks, NotFound()}));
    EXPECT_EQ(std::get<2>(outcome), NewConnectionViewModel::CollectWiFiResult::cancel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vm->SpinnerCounter() == 0; }, 2000)) << "the veil goes";
}

TEST_F(NewConnectionWifi, OnlyCutterAccessPointsInReachLeadToTypingTheNameAndKeepTheList) {
    AtHome(); // on a 5 GHz network, which the scan does not list
    wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
    auto vm = Make();
    EXPECT_TRUE(Await(vm->PopulateSSIDsInEnterSSIDPasswordPage({"Old", "pavonis_9999"}, "Old")));
    vm->ShowPage(Page::ResetMachine);
    ASSERT_TRUE(Run(vm->OnNextPage(Page::EnterSSIDAndPassword)));
    EXPECT_EQ(vm->VisiblePage(), Page::OtherWiFiNetwork);
    EXPECT_EQ(vm->WiFiSSID(), "Home");
    EXPECT_EQ(Names(*vm), QStringList{"Old"});
    EXPECT_EQ(vm->ChosenCutterAP(), "pavonis_9999");
    EXPECT_TRUE(shown.isEmpty()) << Shown().toStdString();
}

TEST_F(NewConnectionWifi, WithoutTheLocationPermissionNoNameIsReadAndNothingJoined) {
    struct Row {
        cutter::PermissionStatus networkState, location, afterRequest;
        bool granted;
    };
    using S = cutter::PermissionStatus;
    const Row rows[] = {
        {S::Granted, S::Granted, S::Denied, true},  // no request asked
        {S::Granted, S::Denied, S::Granted, true},  // the request grants it
        {S::Granted, S::Denied, S::Denied, false},  // refused
        {S::Denied, S::Granted, S::Granted, false}, // the network state refused
    };
    AtHome(true);
    wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
    const QString error = QStringLiteral("%1|%2|%3").arg(T("dialog_error_title"), T("location_and_wifi_error"), T("emb_btn_ok"));
    for (const Row& row : rows) {
        SCOPED_TRACE(int(&row - rows));
        auto recording = std::make_shared<RecordingPermissions>();
        recording->networkState = row.networkState;
        recording->location = row.location;
        recording->afterRequest = row.afterRequest;
        permissions = recording;
        auto vm = Make();
        shown.clear();
        vm->ShowPage(Page::ResetMachine);
        ASSERT_TRUE(Run(vm->OnNextPage(Page::EnterSSIDAndPassword)));
        EXPECT_EQ(vm->CanSearchForSSIDNetworks(), row.granted);
        EXPECT_EQ(recording->requests, row.location == S::Granted && row.networkState == S::Granted ? 0 : 1);
        EXPECT_EQ(vm->VisiblePage(), row.granted ? Page::EnterSSIDAndPassword : Page::ResetMachine);
        EXPECT_EQ(shown, row.granted ? QStringList() : QStringList{error});

        // The hand-over makes sure of it first; without it the user joins by hand.
        if (!row.granted) {
            const int joins = wifi.JoinCalls();
            EXPECT_EQ(Await(vm->ProcessSwitchMachineToWiFiNetwork("pavonis_a1b2")), Page::ConnectMachineWiFi);
            EXPECT_EQ(wifi.JoinCalls(), joins);
        }
    }
}

TEST_F(NewConnectionWifi, TheAutomaticRoadHandsTheNetworkOverAndFindsTheCutterAtHome) {
    AccessPointCutter cutter(1, 2);
    zeroconf->hosts = {{cutter.home, "Kestrel-A1B2"}};
    auto vm = ReadyToHandOver(QStringLiteral(" my, pass "));
    const int joinsBefore = wifi.JoinCalls();
    ASSERT_TRUE(Run(vm->OnNextPage()));

    EXPECT_TRUE(shown.isEmpty()) << Shown().toStdString();
    EXPECT_EQ(vm->VisiblePage(), Page::SaveMachine);
    EXPECT_EQ(vm->PreviousPage(), Page::EnterSSIDAndPassword);
    EXPECT_EQ(wifi.JoinCalls() - joinsBefore, 2) << "the access point, then home again";
    EXPECT_EQ(Await(vm->FindCurrentNetworkSSIDAsync()), "Home");
    // The credentials went encrypted: the announcement holds their length + 32, the cutter read them back.
    const QString credential = QStringLiteral("Home, my\\, pass ,0");
    EXPECT_TRUE(cutter.Commands().contains(QStringLiteral("SETWIFI=%1").arg(credential.size() + 32)))
        << cutter.Commands().join(' ').toStdString();
    ASSERT_EQ(cutter.engine.wifi().credentials().size(), 1u);
    const auto& sent = cutter.engine.wifi().credentials()[0];
    EXPECT_TRUE(sent.encrypted);
    EXPECT_EQ(sent.ssid, "Home");
    EXPECT_EQ(sent.password, " my, pass ");
    EXPECT_EQ(sent.addressSection, "0");
    EXPECT_EQ(cutter.frontEnd.address().toString(), cutter.home);

    const auto items = vm->MachineNameItems();
    ASSERT_EQ(items.size(), 1u);
    const auto& machine = items[0]->MachineItem();
    EXPECT_EQ(items[0]->Name(), "pavonis_a1b2");
    EXPECT_EQ(machine->AccessPointName(), "pavonis_a1b2");
    EXPECT_EQ(machine->LastKnownIPAddress(), cutter.home);
    EXPECT_EQ(machine->MacAddress(), "aa:bb:cc:dd:a1:b2");
    EXPECT_EQ(machine->MachineSize(), CraftingMachineSize::_12inch);
    EXPECT_EQ(machine->ConnectionType(), CraftingMachineConnectionType::wifi);
    EXPECT_FALSE(machine->MachineName());
    EXPECT_EQ(vm->SaveMachineName(), "pavonis_a1b2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return vm->SpinnerCounter() == 0; }, 2000)) << "the veil goes";

    vm->OnApplyNewConnection();
    ASSERT_EQ(navigation->backs.size(), 1u);
    const auto stored = navigation->backs[0].GetValue<cutter::CraftingMachinesItemPtr>("NewMachineResultKey");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->LastKnownIPAddress(), cutter.home);
    EXPECT_TRUE(stored->IsDefault());
}

TEST_F(NewConnectionWifi, EachFailedHandOverEndsOnItsStepWithItsAlert) {
    const QString sendAlert = QStringLiteral("|Failed to send command to cutter to switch WiFi network.|OK");
    const QString rejoinAlert = QStringLiteral(
        "Failed to connect device to the specified WiFi network|Please verify the WiFi SSID and password, then try again.|OK");
    struct Row {
        const char* what;
        int publicValueLength;
        QByteArray mac;
        QStringList addresses; // the computer's, read after read
        bool announced;        // the cutter heard a SETWIFI
        bool found;            // the resolver names the cutter at home
        Page page;
        QString alert;
    };
    const Row rows[] = {
        {"31 bytes after ;", 31, "aa:bb:cc:dd:a1:b2", {"192.168.16.2"}, true, true, Page::ScanUnsuccesful, sendAlert},
        {"33 bytes after ;", 33, "aa:bb:cc:dd:a1:b2", {"192.168.16.2"}, true, true, Page::ScanUnsuccesful, sendAlert},
        {"another cutter", 32, "aa:bb:cc:dd:99:99", {"192.168.16.2"}, false, true, Page::ScanUnsuccesful, sendAlert},
        {"no address at home", 32, "aa:bb:cc:dd:a1:b2", {"192.168.16.2", ""}, true, true, Page::ResetMachine, rejoinAlert},
        {"not found at home", 32, "aa:bb:cc:dd:a1:b2", {"192.168.16.2"}, true, false, Page::ScanUnsuccesful, {}},
    };
    AtHome(true);
    wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
    int n = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ++n;
        AccessPointCutter cutter(n, n + 50, row.mac);
        cutter.engine.wifi().publicValueLength = row.publicValueLength;
        zeroconf->hosts = row.found ? ScriptedZeroconf::Hosts{{cutter.home, "Kestrel"}} : ScriptedZeroconf::Hosts{};
        platform->addresses = row.addresses;
        platform->reads = 0;
        wifi.Join(homePoint, QStringLiteral("Home"));
        auto vm = Make(cutter.address);
        EXPECT_TRUE(Await(vm->PopulateSSIDsInEnterSSIDPasswordPage({"Home", "pavonis_a1b2"}, "Home")));
        vm->ShowPage(Page::EnterSSIDAndPassword);
        vm->SetWiFiPassword(QStringLiteral("secret"));
        shown.clear();
        ASSERT_TRUE(Run(vm->OnNextPage()));
        EXPECT_EQ(vm->VisiblePage(), row.page);
        EXPECT_EQ(shown, row.alert.isEmpty() ? QStringList() : QStringList{row.alert});
        EXPECT_EQ(cutter.Commands().join(' ').contains("SETWIFI"), row.announced) << cutter.Commands().join(' ').toStdString();
        EXPECT_EQ(cutter.engine.wifi().credentials().size(), row.announced && row.publicValueLength == 32 ? 1u : 0u);
        EXPECT_EQ(Await(vm->FindCurrentNetworkSSIDAsync()),
                  row.page == Page::ScanUnsuccesful && row.found ? "pavonis_a1b2" : "Home")
            << "a failed send leaves the computer on the access point";
        EXPECT_TRUE(QTest::qWaitFor([&] { return vm->SpinnerCounter() == 0; }, 2000)) << "the veil goes";
    }
}

TEST_F(NewConnectionWifi, ContinueWithoutAPasswordOrANetworkAsksOrDoesNothing) {
    AtHome();
    auto vm = Make();
    const QString noPassword = QStringLiteral("%1|%2|%3").arg(T("common_label_alert"),
                                                              T("crafting_machine_wifi_password_empty_message"), T("emb_btn_ok"));
    const QString noName = QStringLiteral("%1|%2|%3").arg(T("common_label_alert"),
                                                          T("crafting_machine_wifi_network_name_empty_message"), T("emb_btn_ok"));
    EXPECT_TRUE(Await(vm->PopulateSSIDsInEnterSSIDPasswordPage({"Home", "pavonis_a1b2"}, "Home")));
    const int joins = wifi.JoinCalls();
    struct Row {
        Page page;
        QString ssid, password;
        QStringList alerts;
    };
    const Row rows[] = {
        {Page::EnterSSIDAndPassword, {}, QString(), {noPassword}},
        {Page::EnterSSIDAndPassword, {}, QStringLiteral("   "), {noPassword}},
        {Page::OtherWiFiNetwork, QStringLiteral("  "), QString(), {noName}},
        {Page::OtherWiFiNetwork, QStringLiteral("Home"), QStringLiteral(" \t"), {noPassword}},
    };
    for (const Row& row : rows) {
        vm->ShowPage(row.page);
        vm->SetWiFiSSID(row.ssid);
        vm->SetWiFiPasswordText(row.password);
        shown.clear();
        ASSERT_TRUE(Run(vm->OnNextPage()));
        EXPECT_EQ(shown, row.alerts);
        EXPECT_EQ(vm->VisiblePage(), row.page);
        EXPECT_EQ(vm->WiFiPassword(), row.password) << "never trimmed";
    }
    // No row selected: nothing at all.
    vm->SSIDs()[0]->SetIsSelected(false);
    vm->ShowPage(Page::EnterSSIDAndPassword);
    vm->SetWiFiPassword(QStringLiteral("secret"));
    shown.clear();
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(vm->VisiblePage(), Page::EnterSSIDAndPassword);
    EXPECT_EQ(wifi.JoinCalls(), joins);
}

TEST_F(NewConnectionWifi, TheManualRoadSendsPlainToTheOlderCutterAndRefusesWhatItCannotCarry) {
    AccessPointCutter cutter(5, 55, "aa:bb:cc:dd:a1:b2", "PGKESTL");
    auto vm = JoinedByHand(cutter, QStringLiteral("My,Home"));

    // A ";" cannot travel in the plain form: nothing is sent and the step stays.
    vm->SetWiFiPassword(QStringLiteral("a;b"));
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(shown, QStringList{"Alert|This Pavonis machine cannot take a network name or password that holds \";\".|OK"});
    EXPECT_EQ(vm->VisiblePage(), Page::ConnectMachineWiFi);
    EXPECT_FALSE(cutter.Commands().join(' ').contains("SETWIFI"));

    shown.clear();
    vm->SetWiFiPassword(QStringLiteral("pa,ss"));
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_TRUE(shown.isEmpty()) << Shown().toStdString();
    EXPECT_EQ(vm->VisiblePage(), Page::ConnectUsualWiFi);
    EXPECT_EQ(vm->ChosenCutterAP(), "pavonis_a1b2");
    EXPECT_TRUE(Received(cutter).endsWith("SETWIFI=My\\,Home,wpa/wpa2_tkip,pa\\,ss,0;")) << Received(cutter).toStdString();

    // Back on the home network the cutter is found under its access point's name.
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(vm->VisiblePage(), Page::ConnectUsualWiFi) << "the computer is not home yet";
    wifi.Join(wifi.Network(QStringLiteral("My,Home"), 5180), QStringLiteral("My,Home"));
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(vm->VisiblePage(), Page::SaveMachine);
    ASSERT_EQ(vm->MachineNameItems().size(), 1u);
    EXPECT_EQ(vm->MachineNameItems()[0]->MachineItem()->LastKnownIPAddress(), cutter.home);
    EXPECT_EQ(vm->MachineNameItems()[0]->MachineItem()->MachineSize(), CraftingMachineSize::_c16inch);
}

// What the hand-over gives back when it fails, as the user reads it.
TEST_F(NewConnectionWifi, AFailedHandOverSaysWhyInPlainWords) {
    struct Row {
        const char* what;
        int publicValueLength;
        QByteArray mac;
        bool nobody; // nothing listens at the address
        bool encrypted;
        QString password;
        QString text; // %1: the address
    };
    const Row rows[] = {
        {"33 bytes after ;", 33, "aa:bb:cc:dd:a1:b2", false, true, "secret",
         "Failed to send the Wi-Fi credentials to the Pavonis 4"},
        {"nothing listens", 32, "aa:bb:cc:dd:a1:b2", true, true, "secret", "Couldn't make connection to Pavonis"},
        {"another cutter", 32, "aa:bb:cc:dd:99:99", false, true, "secret",
         "The Pavonis machine at %1 is not the one of the access point pavonis_a1b2."},
        {"a ; in the plain form", 32, "aa:bb:cc:dd:a1:b2", false, false, "a;b",
         "This Pavonis machine cannot take a network name or password that holds \";\"."},
    };
    int n = 30;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ++n;
        AccessPointCutter cutter(n, n + 50, row.mac);
        cutter.engine.wifi().publicValueLength = row.publicValueLength;
        auto vm = Make(cutter.address);
        const QString address = row.nobody ? WifiLoopback(99) : cutter.address;
        const auto [result, why] = Await(vm->SwitchCutterToLocalWiFi(QStringLiteral("Home"), row.password,
                                                                     QStringLiteral("0"), address, row.encrypted,
                                                                     QStringLiteral("pavonis_a1b2")));
        EXPECT_FALSE(result.first);
        EXPECT_EQ(why, row.text.contains("%1") ? row.text.arg(address) : row.text);
        EXPECT_TRUE(cutter.engine.wifi().credentials().empty());
    }
}

// A 16-inch cutter may report no MAC address: it cannot be matched with its
// access point, and the plain form goes to it. The road holds no veil, so
// Cancel can be pressed through its probes.
TEST_F(NewConnectionWifi, TheManualRoadTakesACutterWithoutAMacAndLeavesCancelPressable) {
    AccessPointCutter cutter(36, 86, "", "PGKESTL");
    auto vm = JoinedByHand(cutter, QStringLiteral("Home"));
    vm->SetWiFiPassword(QStringLiteral("secret"));
    bool veiled = false;
    QObject::connect(vm.get(), &NewConnectionViewModel::IsShowingScanningSpinnerChanged, vm.get(),
                     [&] { veiled |= vm->IsShowingScanningSpinner(); });
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_TRUE(shown.isEmpty()) << Shown().toStdString();
    EXPECT_EQ(vm->VisiblePage(), Page::ConnectUsualWiFi);
    EXPECT_FALSE(veiled);
    EXPECT_TRUE(vm->CanCancel());
    EXPECT_TRUE(Received(cutter).endsWith("SETWIFI=Home,wpa/wpa2_tkip,secret,0;")) << Received(cutter).toStdString();
}

// While the manual road probes a cutter that does not answer, a second Continue
// starts no second run, and Cancel, never veiled, closes the wizard: nothing is sent.
TEST_F(NewConnectionWifi, CancelDuringTheManualProbesClosesTheWizardAndASecondContinueStartsNothing) {
    AccessPointCutter cutter(37, 87, "", "PGKESTL");
    cutter.frontEnd.faults().noReply = true; // each probe waits out its time-outs
    auto vm = JoinedByHand(cutter, QStringLiteral("Home"));
    vm->SetWiFiPassword(QStringLiteral("secret"));
    auto first = vm->OnNextPage();
    auto second = vm->OnNextPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cutter.Commands().isEmpty(); }, 3000));
    QTest::qWait(300);
    EXPECT_EQ(cutter.Commands(), QStringList{"RSVER"}) << "one probe under way";
    EXPECT_FALSE(vm->IsShowingScanningSpinner());
    vm->CloseNewConnectionCommand();
    auto both = [](QCoro::Task<> a, QCoro::Task<> b) -> QCoro::Task<> {
        co_await std::move(a);
        co_await std::move(b);
    };
    ASSERT_TRUE(Run(both(std::move(first), std::move(second))));
    EXPECT_TRUE(vm->IsClosed());
    EXPECT_FALSE(Received(cutter).contains("SETWIFI"));
    EXPECT_EQ(vm->VisiblePage(), Page::ConnectMachineWiFi);
}

TEST_F(NewConnectionWifi, CancelWhileJoiningStopsTheChain) {
    AccessPointCutter cutter(7, 57);
    zeroconf->hosts = {{cutter.home, "Kestrel-A1B2"}};
    AtHome(true);
    wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
    auto vm = Make(cutter.address);
    EXPECT_TRUE(Await(vm->PopulateSSIDsInEnterSSIDPasswordPage({"Home", "pavonis_a1b2"}, "Home")));
    vm->ShowPage(Page::EnterSSIDAndPassword);
    vm->SetWiFiPassword(QStringLiteral("secret"));
    // The adapter scans before it joins; Cancel comes while it does.
    wifi.SlowScans();
    const int joins = wifi.JoinCalls();
    connectorClock->onSleep = [&] {
        if (!vm->IsClosed())
            vm->CloseNewConnectionCommand();
    };
    ASSERT_TRUE(Run(vm->OnNextPage()));
    QTest::qWait(200);
    EXPECT_TRUE(vm->IsClosed());
    EXPECT_LE(wifi.JoinCalls() - joins, 1) << "at most the join under way";
    EXPECT_FALSE(cutter.Commands().join(' ').contains("SETWIFI"));
    EXPECT_TRUE(cutter.engine.wifi().credentials().empty());
    EXPECT_EQ(vm->VisiblePage(), Page::EnterSSIDAndPassword);
    EXPECT_TRUE(shown.isEmpty()) << Shown().toStdString();
}
