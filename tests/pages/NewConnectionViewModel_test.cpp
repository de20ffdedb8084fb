// The add-a-cutter wizard's view model against simulated cutters on loopback,
// the USB bridge's test build, the real machines service and the window's alerts.
#include "NewConnectionTestSupport.h"
#include "ProbeViewModel.h"
#include "UsbBridgeEnvironment.h"

#include "shell/menu/RightClickEvent.h"
#include "shell/menu/ShortCutKeyEvent.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace newconnectiontest;
using cutter::CraftingMachineConnectionType;
using cutter::CraftingMachineSize;
using cutter::CraftingMachinesItemPtr;
using pages::NewConnectionViewModel;
using shell::ServiceRegistry;

namespace {

// A bridge whose availability answer waits until the test gives it.
struct HeldUsbFactory final : cutter::IPavonisUsbFactory {
    core::CompletionSource<bool> answer;
    QCoro::Task<std::shared_ptr<cutter::ICutterConnection>> CreateConnection() override {
        co_return std::shared_ptr<cutter::ICutterConnection>();
    }
    QCoro::Task<bool> IsAvailable() override { co_return (co_await answer.Wait()).value_or(false); }
};

class NewConnectionVM : public ::testing::Test {
protected:
    void SetUp() override {
        shell::NavigationTable table;
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        table.page("Opener", probes, "ProbePage", [this](ServiceRegistry&) {
            return std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Opener"), log);
        });
        table.navigationContainer();
        harness = std::make_unique<QuickHarness>(std::move(table));
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        machines = std::make_shared<cutter::CraftingMachinesService>(harness->Registry().resolve<core::IPreferences>(),
                                                                    nullptr);
        navigation = std::make_shared<RecordingNavigation>(harness->Navigation());
    }

    std::unique_ptr<NewConnectionViewModel> Make(std::shared_ptr<cutter::IPavonisUsbFactory> usb = nullptr,
                                                 std::chrono::milliseconds usbAnswerCap = std::chrono::seconds(3)) {
        pages::NewConnectionServices s = WindowWizardServices(*harness, navigation);
        s.machines = machines;
        s.zeroconf = zeroconf;
        s.probes = probes;
        s.usbFactory = std::move(usb);
        s.events = events;
        s.usbAnswerCap = usbAnswerCap;
        return std::make_unique<NewConnectionViewModel>(std::move(s));
    }
    // Opens the wizard and waits for its first step.
    static void Open(NewConnectionViewModel& vm) {
        vm.Initialize({});
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm.VisiblePage() != Page::Unknown; }, 15000));
    }
    bool Run(QCoro::Task<> task, QStringList answers = {}) {
        return RunAnswering(*harness, std::move(task), &shown, std::move(answers));
    }
    QString T(const char* key) { return Tr(*harness, key); }
    // The one go-back's saved machine; null when there was none or it carried nothing.
    CraftingMachinesItemPtr Result() {
        EXPECT_EQ(navigation->backs.size(), 1u);
        return navigation->backs.empty()
            ? nullptr
            : navigation->backs[0].GetValue<CraftingMachinesItemPtr>(QStringLiteral("NewMachineResultKey"));
    }
    void TypeAddress(NewConnectionViewModel& vm, const QString& address) {
        const QStringList parts = address.split(u'.');
        for (int i = 0; i < 4; ++i)
            vm.SetIpAddressPart(i, i < parts.size() ? std::optional<QString>(parts[i]) : std::nullopt);
    }

    QStringList log, shown;
    std::unique_ptr<QuickHarness> harness;
    std::shared_ptr<cutter::CraftingMachinesService> machines;
    std::shared_ptr<RecordingNavigation> navigation;
    std::shared_ptr<ScriptedZeroconf> zeroconf = std::make_shared<ScriptedZeroconf>();
    std::shared_ptr<const cutter::ReachableDevices> probes = std::make_shared<cutter::ReachableDevices>(nullptr);
    std::shared_ptr<shell::EventAggregator> events = std::make_shared<shell::EventAggregator>();
};

} // namespace

TEST_F(NewConnectionVM, BackContinueAndTheBarFollowTheStepShown) {
    struct Row {
        Page page;
        bool canGoBack, canContinue;
        Page continueParameter;
        const char* continueHelp;
        Page back; // what Back shows
    };
    const char* header = "helpid_new_connection_header_setup_connection";
    const Row rows[] = {
        {Page::Unknown, false, false, Page::WifiStart, header, Page::Unknown},
        {Page::DesktopStart, false, false, Page::WifiStart, header, Page::DesktopStart},
        {Page::WifiStart, true, true, Page::WifiSetup, "helpid_new_connection_button_continue_to_wifisetup", Page::DesktopStart},
        {Page::WifiSetup, true, false, Page::WifiSetUpMenu, header, Page::WifiStart},
        {Page::PlugInUSBCable, true, true, Page::WifiStart, "helpid_new_connection_button_continue_in_plug_in_usb",
         Page::DesktopStart},
        {Page::ScanUnsuccesful, true, false, Page::WifiStart, header, Page::WifiSetup},
        {Page::ScanSuccessful, true, false, Page::WifiStart, header, Page::WifiSetup},
        {Page::EnterIPManually, true, true, Page::SaveMachine, "helpid_new_connection_button_continue_save_manual_ip",
         Page::WifiSetup},
        {Page::WifiSetUpMenu, true, false, Page::WifiStart, header, Page::WifiSetup},
        {Page::ResetMachine, true, true, Page::EnterSSIDAndPassword,
         "helpid_new_connection_button_continue_reset_machine", Page::WifiSetUpMenu},
        {Page::EnterSSIDAndPassword, true, true, Page::WifiStart,
         "helpid_new_connection_button_continue_save_entered_ssid_password", Page::WifiSetUpMenu},
        {Page::OtherWiFiNetwork, true, true, Page::WifiStart, "helpid_new_connection_other_networks_button_continue",
         Page::WifiSetUpMenu},
        {Page::ConnectMachineWiFi, true, true, Page::ConnectUsualWiFi,
         "helpid_new_connection_connect_machine_wifi_continiue_button", Page::EnterSSIDAndPassword},
        {Page::ConnectUsualWiFi, false, true, Page::SaveMachine,
         "helpid_new_connection_NewConnectionConnectToUsualWiFi_button_continue", Page::ConnectUsualWiFi},
        {Page::UseMachineScreen, true, true, Page::ScanSuccessful,
         "helpid_new_connection_button_continue_to_scansuccesful", Page::WifiSetUpMenu},
        {Page::SaveMachine, false, false, Page::WifiStart, header, Page::ScanSuccessful},
    };
    auto vm = Make();
    for (const Row& row : rows) {
        SCOPED_TRACE(QMetaEnum::fromType<Page>().valueToKey(int(row.page)));
        vm->ShowPage(row.page);
        EXPECT_EQ(vm->CanGoBack(), row.canGoBack);
        EXPECT_EQ(vm->CanContinue(), row.canContinue);
        EXPECT_EQ(vm->BackButtonVisible(), row.page != Page::SaveMachine);
        EXPECT_EQ(vm->CancelButtonVisible(), row.page != Page::SaveMachine);
        EXPECT_EQ(vm->CanFinish(), row.page == Page::SaveMachine);
        EXPECT_EQ(vm->ContinueParameter(), row.continueParameter);
        EXPECT_EQ(vm->ContinueHelpID(), QLatin1String(row.continueHelp));
        QStringList raised;
        const auto recording = QObject::connect(vm.get(), &shell::BindableBase::propertyRaised, vm.get(),
                                                [&](const QString& name) { raised << name; });
        vm->SetPreviousPage(Page::Unknown);
        vm->OnBackPage();
        EXPECT_EQ(vm->VisiblePage(), row.back);
        EXPECT_EQ(vm->PreviousPage(), row.page == Page::ConnectMachineWiFi ? Page::ResetMachine : Page::Unknown);
        EXPECT_TRUE(raised.join(',').endsWith("CanGoBack,BackButtonVisible,CancelButtonVisible,CanContinue,CanFinish"))
            << raised.join(',').toStdString();
        QObject::disconnect(recording);
    }
    // Going back forced off holds on every step.
    vm->SetForceGoBackIsDisabled(true);
    vm->ShowPage(Page::WifiSetup);
    EXPECT_FALSE(vm->CanGoBack());
}

TEST_F(NewConnectionVM, FinishSavesByTheLatestVisitOfTheFiveSteps) {
    Cutter a(1, "AA:BB:CC:DD:A1:B2"), b(2, "AA:BB:CC:DD:C3:D4", "PGSFSLQB");
    zeroconf->hosts = {{a.address, "Kestrel-A1B2"}, {Loopback(9), "Silent"}, {b.address, "Kestrel-C3D4"}};
    auto vm = Make();

    vm->OnApplyNewConnection();
    EXPECT_TRUE(navigation->backs.empty()) << "none of the five visited: nothing happens";
    EXPECT_TRUE(machines->Machines().empty());
    ASSERT_TRUE(Run(vm->OnNextPage(Page::Unknown)));
    ASSERT_TRUE(WaitAnswering(*harness, [&] { return !shown.isEmpty(); }, &shown));
    EXPECT_EQ(shown, QStringList("Alert|Not yet implemented|OK"));
    shown.clear();

    // Found both, went to the typed address, came back and picked the second.
    vm->ShowPage(Page::WifiSetup);
    ASSERT_TRUE(Run(vm->OnWifiSetupScanForMachines()));
    ASSERT_EQ(vm->VisiblePage(), Page::ScanSuccessful);
    const auto items = vm->MachineNameItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Name(), "pavonis_a1b2");
    EXPECT_EQ(items[1]->Name(), "pavonis_c3d4");
    ASSERT_TRUE(Run(vm->OnNextPage(Page::EnterIPManually)));
    vm->OnBackPage();
    ASSERT_TRUE(Run(vm->OnScanTrySearchingAgain()));
    ASSERT_TRUE(Run(vm->OnMachineSelect(vm->MachineNameItems()[1])));
    EXPECT_EQ(vm->VisiblePage(), Page::SaveMachine);
    EXPECT_EQ(vm->SaveMachineName(), "pavonis_c3d4");
    vm->SetSaveMachineName(QStringLiteral("Studio"));
    vm->OnApplyNewConnection();
    vm->OnApplyNewConnection(); // a second OK closes nothing more

    const CraftingMachinesItemPtr stored = Result();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->LastKnownIPAddress(), b.address);
    EXPECT_EQ(stored->mDNSName(), "Kestrel-C3D4");
    EXPECT_EQ(stored->MachineName(), "Studio");
    EXPECT_EQ(stored->MachineSize(), CraftingMachineSize::_24inch);
    EXPECT_TRUE(stored->IsDefault());
    EXPECT_NE(stored.get(), vm->MachineNameItems()[1]->MachineItem().get()) << "a copy is saved";
    cutter::CraftingMachinesService reread(harness->Registry().resolve<core::IPreferences>(), nullptr);
    ASSERT_EQ(reread.Machines().size(), 1u);
    EXPECT_EQ(reread.Machines()[0]->MachineName(), "Studio");
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(NewConnectionVM, AddressPartsKeepBlankOrWholeNumberText) {
    struct Row {
        std::optional<QString> stored, typed, expected;
    };
    const Row rows[] = {
        {std::nullopt, "a", std::nullopt},   {"1", "1a", "1"},   {std::nullopt, " 10", " 10"},
        {std::nullopt, "+5", "+5"},          {"7", "-1", "-1"},  {"7", "", ""},
        {"7", std::nullopt, std::nullopt},   {"7", "  ", "  "},  {"7", "99999999999", "7"},
    };
    auto vm = Make();
    for (const Row& row : rows) {
        SCOPED_TRACE((row.typed.value_or("(null)")).toStdString());
        vm->SetIpAddressPart(2, row.stored);
        QSignalSpy raised(vm.get(), &NewConnectionViewModel::IpAddressPartThreeChanged);
        vm->SetIpAddressPart(2, row.typed);
        EXPECT_EQ(vm->IpAddressPart(2), row.expected);
        EXPECT_EQ(raised.count(), 1) << "announced also when refused";
    }
}

TEST_F(NewConnectionVM, TypedAddressIsCheckedBeforeTheSaveStep) {
    Cutter a(1, "AA:BB:CC:DD:A1:B2"), kestrel(2, "", "PGKESTL");
    auto vm = Make();
    vm->ShowPage(Page::ScanUnsuccesful);
    ASSERT_TRUE(Run(vm->OnNextPage(Page::EnterIPManually)));

    // A blank part: asked again, nothing sent.
    TypeAddress(*vm, "127.9.83. ");
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(shown, QStringList("Alert|Please enter a valid IP address|OK"));
    EXPECT_EQ(vm->VisiblePage(), Page::EnterIPManually);
    EXPECT_FALSE(vm->LastManualIPAddressScanResult().has_value());

    // Not an address: never looked up, reported as no cutter there; Try again keeps the four typed numbers.
    shown.clear();
    TypeAddress(*vm, "127.9.83.300");
    ASSERT_TRUE(Run(vm->OnNextPage(), {"alertAccept"}));
    EXPECT_EQ(shown, QStringList("|No Pavonis machine was found using this IP Address 127.9.83.300|"
                                 "Try again/Connect my machine to Wi-Fi"));
    EXPECT_EQ(vm->VisiblePage(), Page::EnterIPManually);
    EXPECT_EQ(vm->IpAddressPartFour(), "300");
    EXPECT_EQ(vm->LastManualIPAddressScanResult(),
              std::make_optional(NewConnectionViewModel::ManualScanResult{std::nullopt, CraftingMachineSize::unknown,
                                                                           std::nullopt}));
    // Nothing answers: the other choice leads to the Wi-Fi set-up menu.
    shown.clear();
    TypeAddress(*vm, Loopback(9));
    ASSERT_TRUE(Run(vm->OnNextPage(), {"alertCancel"}));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(vm->VisiblePage(), Page::WifiSetUpMenu);
    EXPECT_TRUE(a.Commands().isEmpty() && kestrel.Commands().isEmpty());

    // A 16-inch head without a MAC address, then a cutter with one.
    shown.clear();
    vm->ShowPage(Page::EnterIPManually);
    TypeAddress(*vm, kestrel.address);
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(vm->VisiblePage(), Page::SaveMachine);
    EXPECT_EQ(vm->SaveMachineName(), "Kestrel_C16");
    vm->OnBackPage();
    vm->ShowPage(Page::EnterIPManually);
    TypeAddress(*vm, a.address);
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(vm->SaveMachineName(), "pavonis_a1b2");
    EXPECT_TRUE(a.Commands().contains("GETMAC")) << a.Commands().join(' ').toStdString();
    EXPECT_EQ(vm->SpinnerCounter(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();

    vm->OnApplyNewConnection();
    const CraftingMachinesItemPtr stored = Result();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->LastKnownIPAddress(), a.address);
    EXPECT_EQ(stored->MacAddress(), "aa:bb:cc:dd:a1:b2") << "as the identification reports it";
    EXPECT_EQ(stored->AccessPointName(), "pavonis_a1b2");
    EXPECT_EQ(stored->MachineName(), "pavonis_a1b2");
    EXPECT_EQ(stored->ConnectionType(), CraftingMachineConnectionType::wifi);
    EXPECT_TRUE(stored->IsDefault());
}

TEST_F(NewConnectionVM, UsbRoadChecksTheCutterOnTheCableAndSavesItAsDefault) {
    BridgeEnvironment bridge(QDir::temp().filePath(QStringLiteral("newconnection-usb-%1.log").arg(qApp->applicationPid())));
    cutter::AppServiceActivation activation;
    auto usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
    // The cap is not under test here; a loaded machine may take seconds to start the bridge.
    auto vm = Make(usb, std::chrono::seconds(30));
    Open(*vm);
    EXPECT_EQ(vm->VisiblePage(), Page::DesktopStart);
    EXPECT_TRUE(vm->IsUsbAvailable());

    // From the Wi-Fi menu a passed check leads to the home network's step, without a scan.
    vm->ShowPage(Page::WifiSetUpMenu);
    ASSERT_TRUE(Run(vm->OnNextPage(Page::PlugInUSBCable)));
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(vm->VisiblePage(), Page::EnterSSIDAndPassword);
    EXPECT_EQ(zeroconf->asked, 0);

    vm->ShowPage(Page::DesktopStart);
    ASSERT_TRUE(Run(vm->OnNextPage(Page::PlugInUSBCable)));
    ASSERT_TRUE(Run(vm->OnNextPage()));
    EXPECT_EQ(vm->VisiblePage(), Page::SaveMachine);
    EXPECT_EQ(vm->PreviousPage(), Page::PlugInUSBCable);
    EXPECT_TRUE(vm->SaveMachineName().isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
    vm->OnApplyNewConnection();
    const CraftingMachinesItemPtr stored = Result();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->MachineName(), "Direct USB Cable");
    EXPECT_EQ(stored->ConnectionType(), CraftingMachineConnectionType::usb);
    EXPECT_EQ(stored->MacAddress(), "");
    EXPECT_EQ(stored->MachineSize(), CraftingMachineSize::unknown);
    EXPECT_TRUE(stored->IsDefault());
}

TEST_F(NewConnectionVM, UsbCheckWithoutACutterWarnsAndKeepsTheStep) {
    struct Case {
        const char* name;
        bool bridge;
    };
    for (const Case c : {Case{"no bridge", false}, Case{"a silent device", true}}) {
        SCOPED_TRACE(c.name);
        shown.clear();
        qputenv("PAVONIS_SIM_USB_RESPONDER", "silent");
        BridgeEnvironment bridge(QDir::temp().filePath(QStringLiteral("newconnection-silent-%1.log").arg(qApp->applicationPid())));
        cutter::AppServiceActivation activation;
        std::shared_ptr<cutter::IPavonisUsbFactory> usb;
        if (c.bridge)
            usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
                &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
        auto vm = Make(usb, std::chrono::seconds(30));
        Open(*vm);
        if (!c.bridge) {
            EXPECT_EQ(vm->VisiblePage(), Page::WifiStart);
            EXPECT_FALSE(vm->IsUsbAvailable());
            EXPECT_FALSE(vm->CanGoBack());
        }
        vm->ShowPage(Page::DesktopStart);
        ASSERT_TRUE(Run(vm->OnNextPage(Page::PlugInUSBCable)));
        ASSERT_TRUE(Run(vm->OnNextPage()));
        EXPECT_EQ(shown, QStringList("Warning|Cannot connect with the machine. Please check the USB connection and try "
                                     "again.|OK"));
        EXPECT_EQ(vm->VisiblePage(), Page::PlugInUSBCable);
        qunsetenv("PAVONIS_SIM_USB_RESPONDER");
    }
}

TEST_F(NewConnectionVM, UsbAnswerAfterTheCapIsDropped) {
    using namespace std::chrono_literals;
    auto usb = std::make_shared<HeldUsbFactory>();
    auto vm = Make(usb, 100ms);
    vm->Initialize({});
    EXPECT_EQ(vm->VisiblePage(), Page::Unknown);
    EXPECT_TRUE(vm->IsUsbAvailable()) << "true until the answer or the cap";
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->VisiblePage() != Page::Unknown && !vm->IsUsbAvailable(); }, 5000));
    EXPECT_EQ(vm->VisiblePage(), Page::WifiStart) << "no answer counts as none";
    usb->answer.TrySetResult(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(vm->IsUsbAvailable());
    EXPECT_EQ(vm->PageVisitOrder(), QList<Page>{Page::WifiStart});

    // An answer within the cap decides.
    auto quick = std::make_shared<HeldUsbFactory>();
    auto second = Make(quick, 60s);
    second->Initialize({});
    QCoreApplication::processEvents();
    quick->answer.TrySetResult(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->VisiblePage() != Page::Unknown; }, 3000));
    EXPECT_EQ(second->VisiblePage(), Page::WifiStart);
    EXPECT_FALSE(second->IsUsbAvailable());
}

TEST_F(NewConnectionVM, BusyScopesAddUpAndTheHideGuardRestoresTheCount) {
    auto vm = Make();
    auto settle = [] { QCoreApplication::processEvents(); };
    auto first = vm->MakeBusyScope();
    auto second = vm->MakeBusyScope();
    EXPECT_FALSE(vm->IsShowingScanningSpinner()) << "posted to the UI thread's queue";
    settle();
    EXPECT_TRUE(vm->IsShowingScanningSpinner());
    first.reset();
    settle();
    EXPECT_TRUE(vm->IsShowingScanningSpinner());
    auto third = vm->MakeBusyScope();
    settle();
    ASSERT_EQ(vm->SpinnerCounter(), 2);
    auto hide = vm->MakeScopeGuardToUnhideAndRevertSpinner();
    settle();
    EXPECT_FALSE(vm->IsShowingScanningSpinner());
    EXPECT_EQ(vm->SpinnerCounter(), 0);
    auto nothing = vm->MakeScopeGuardToUnhideAndRevertSpinner();
    nothing.reset();
    hide.reset();
    settle();
    EXPECT_EQ(vm->SpinnerCounter(), 2);
    EXPECT_TRUE(vm->IsShowingScanningSpinner());
    second.reset();
    third.reset();
    settle();
    EXPECT_FALSE(vm->IsShowingScanningSpinner());
    EXPECT_THROW(vm->AdjustSpinnerCounterOnMainThread(NewConnectionViewModel::SpinnerIncrement(7)),
                 std::invalid_argument);
}

TEST_F(NewConnectionVM, CancelMidSearchClosesAtOnceAndAsksNoCutter) {
    Cutter a(1);
    zeroconf->hosts = {{a.address, "Kestrel-A1B2"}};
    zeroconf->held = true;
    QStringList published;
    events->GetEvent<shell::ShortCutKeyEvent>().Subscribe([&] { published << "ShortCutKeyEvent"; });
    events->GetEvent<shell::RightClickEvent>().Subscribe([&](shell::AppMenuItem item) {
        published << QStringLiteral("RightClickEvent %1").arg(int(item));
    });
    auto vm = Make();
    vm->ShowPage(Page::WifiSetup);
    vm->WifiSetupConnectedYesCommand();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsShowingScanningSpinner(); }, 3000));

    vm->CloseNewConnectionCommand();
    EXPECT_EQ(published, (QStringList{"ShortCutKeyEvent", "RightClickEvent 86"}));
    ASSERT_EQ(navigation->backs.size(), 1u);
    EXPECT_EQ(navigation->backs[0].Count(), 0);
    zeroconf->gate->TrySetResult(true);
    QTest::qWait(200);
    EXPECT_TRUE(a.Commands().isEmpty()) << a.Commands().join(' ').toStdString();
    EXPECT_EQ(vm->VisiblePage(), Page::WifiSetup);
    EXPECT_TRUE(vm->MachineNameItems().empty());
    EXPECT_EQ(navigation->backs.size(), 1u);
}

TEST_F(NewConnectionVM, ReturnTrimsLineEndsAndTheToggleSwapsTheGlyph) {
    auto vm = Make();
    vm->OnMachineNameCompleted();
    EXPECT_FALSE(vm->SaveMachineNameText().has_value()) << "null stays null";
    vm->SetSaveMachineName(QStringLiteral("\nMy cutter \r\n\u2028"));
    vm->OnMachineNameCompleted();
    EXPECT_EQ(vm->SaveMachineName(), QStringLiteral("\nMy cutter "));
    vm->SetWiFiPassword(QStringLiteral("secret\r\n"));
    vm->OnWifiPasswordCompleted();
    EXPECT_EQ(vm->WiFiPassword(), "secret");
    EXPECT_EQ(vm->GlyphForShowPassword(), QString(QChar(0xEA3C)));
    vm->OnTogglePasswordVisible({});
    EXPECT_EQ(vm->GlyphForShowPassword(), QString(QChar(0xEA40)));
    vm->OnTogglePasswordVisible({});
    EXPECT_TRUE(vm->ShouldObscurePassword());
}
