// The editor's machine choice against real peers: simulated cutters over
// loopback TCP, the test build of the USB bridge, the local cloud for the
// update check, the real machines service, navigation and alerts in an
// offscreen window. Multicast DNS is scripted over the simulators (the
// discovery tests run the real resolver).
#include "HttpStatus.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "SecretService.h"
#include "SimulatedCutter.h"
#include "UsbBridgeEnvironment.h"
#include "WaitTask.h"

#include "../editor/EditorTestSupport.h"
#include "CloudTestServer.h"
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "cloud/account/AccountRecords.h"
#include "cloud/account/Api.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/OfflineService.h"
#include "cloud/connectivity/SettableConnectivitySource.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "core/SystemClock.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/plot/CraftingParameters.h"
#include "cutter/plot/PltGenerator.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "shell/II18n.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/navigation/NavigationService.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

namespace machinetest {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void handle(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

} // namespace machinetest

using cutter::CraftingMachineConnectionType;
using cutter::CraftingMachineSize;
using cutter::CraftingMachinesItem;
using cutter::CraftingMachinesItemPtr;
using editor::CraftingMachineCanvasPageViewModel;
using editor::CraftingMachinesRegion;
using shell::ServiceRegistry;
using testing_support::QuickHarness;
using testing_support::Wait;

namespace {

constexpr int kGroup = 38;
const QString choiceProbes = QStringLiteral("Stitchwork.TestPages");
const QString kServiceType = QStringLiteral("_pavonis-cutter._tcp.local.");

QString Loopback(int n) { return QStringLiteral("127.9.%1.%2").arg(kGroup).arg(n); }

// A cutter that answers at one address; "PGDIYA" is the 12-inch head. Its MAC
// address is reported (and saved) in lower case.
struct Cutter : testing_support::SimulatedCutter {
    explicit Cutter(int n, QByteArray mac = "a4:c1:38:0f:22:9e", QByteArray head = "PGDIYA")
        : SimulatedCutter(Loopback(n), std::move(mac), std::move(head)) {}
};

// The resolver's answer, as the platform's would give it for these hosts.
struct RecordingZeroconf final : cutter::IZeroconf {
    cutter::ZeroconfStatus status = cutter::ZeroconfStatus::ok;
    Hosts hosts;
    bool fails = false;
    QStringList asked; // "type|retries"
    bool IsSupportedByDevice() override { return true; }
    QCoro::Task<std::pair<cutter::ZeroconfStatus, Hosts>> ResolveAsync(QString type, std::optional<int> retries) override {
        asked << type + "|" + (retries ? QString::number(*retries) : QStringLiteral("default"));
        if (fails)
            throw std::runtime_error("the resolver failed");
        co_return std::make_pair(status, hosts);
    }
};

CraftingMachinesItem Machine(CraftingMachineConnectionType type, const QString& address, const QString& mac,
                             const QString& name = QStringLiteral("Workshop")) {
    CraftingMachinesItem item;
    item.SetMachineName(name);
    item.SetConnectionType(type);
    item.SetLastKnownIPAddress(address);
    item.SetMacAddress(mac);
    item.SetMachineSize(CraftingMachineSize::_12inch);
    return item;
}

// The editor's view model with the window's navigation and alerts, the real
// machines service over the window's preferences, and recording popups.
struct Editor {
    explicit Editor(bool withUsb = true) {
        harness = std::make_unique<QuickHarness>(MakeTable());
        EXPECT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        preferences = harness->Registry().resolve<core::IPreferences>();
        if (withUsb)
            usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
                &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
        machines = std::make_shared<cutter::CraftingMachinesService>(preferences, usb);
        Make();
        log.clear();
    }
    void Make() {
        editor::EditorServices s;
        s.preferences = preferences;
        s.i18n = harness->Registry().resolve<shell::II18n>();
        s.dialogs = harness->Registry().resolve<shell::IPageDialogService>();
        s.navigation = harness->Registry().resolve<shell::INavigationService>();
        s.machines = machines;
        s.zeroconf = zeroconf;
        s.probes = devices;
        s.usbFactory = usb;
        s.api = api;
        s.clicks = &clicks;
        vm = std::make_unique<CraftingMachineCanvasPageViewModel>(std::move(s));
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenKyx(elements)));
        vm->Initialize(parameters);
    }
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Opener", choiceProbes, "ProbePage", Probe("Opener"));
        for (const char* popup : {"PrepareProjectPopup", "CraftingFirmwareUpdatePopup", "CraftingMachineInformationPopup"})
            table.popup(popup, choiceProbes, "ProbePopup", Probe(popup));
        table.page("NewConnection", choiceProbes, "ProbePage", Probe("NewConnection"));
        table.navigationContainer();
        return table;
    }
    shell::NavigationTable::ViewModelFactory Probe(const char* label) {
        return [this, label](ServiceRegistry&) {
            auto probe = std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(label), log);
            opened[QString::fromLatin1(label)] = probe.get();
            return probe;
        };
    }
    // The parameters a popup was opened with; none when it was not opened.
    std::optional<shell::NavigationParameters> OpenedWith(const QString& name) {
        if (!log.contains(name + " Initialize"))
            return std::nullopt;
        return opened[name]->lastParameters;
    }

    // Answers each alert as it opens with the named button, keeping "title|message|button".
    void AnswerAlerts(const QString& button = QStringLiteral("alertCancel")) {
        auto& alerts = harness->Services().PageDialogs();
        while (alerts.OpenCount() > 0) {
            const int open = alerts.OpenCount();
            QQuickItem* view = alerts.TopView();
            harness->Settle();
            auto text = [&](const QString& name) {
                QQuickItem* item = harness->Find(name, view);
                return item && item->isVisible() ? item->property("text").toString() : QString();
            };
            shown << text("alertTitle") + "|" + text("alertMessage") + "|" + text(button);
            if (!screenshot.isEmpty()) {
                harness->Screenshot(screenshot);
                screenshot.clear();
            }
            harness->Click(harness->Find(button, view));
            // Closed, or followed at once by another alert (a link that did not open).
            const QPointer<QQuickItem> answered(view);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return alerts.OpenCount() < open || (alerts.TopView() != answered.data()); }, 3000));
        }
    }
    bool WaitFor(const std::function<bool()>& condition, const QString& button = QStringLiteral("alertCancel"),
                 int ms = 15000) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            AnswerAlerts(button);
            if (condition())
                return true;
            if (deadline.hasExpired())
                return false;
            QTest::qWait(10);
        }
    }
    // Start as the button runs it, to its end.
    void Start() {
        vm->Machines()->CraftingProject();
        EXPECT_TRUE(WaitFor([&] { return !vm->Machines()->CraftingProjectIsBusy(); }));
    }
    // Runs the operation to its end, answering its alerts with the button.
    void Run(QCoro::Task<> operation, const QString& button = QStringLiteral("alertCancel")) {
        bool done = false;
        auto finish = [](QCoro::Task<> task, bool* flag) -> QCoro::Task<> {
            co_await std::move(task);
            *flag = true;
        };
        QCoro::Task<> running = finish(std::move(operation), &done);
        EXPECT_TRUE(WaitFor([&] { return done; }, button));
    }
    QString Text(const char* key) const {
        return harness->Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
    }
    QString ConnectError() const {
        return "|" + Text("crafting_machine_send_to_cutter_popup_display_no_connection_error_message") + "|" +
               Text("emb_btn_ok");
    }

    // A cut path: Start is enabled.
    std::string elements = Path("cut", "M 10 10 L 100 10 L 100 80 Z");
    QStringList log;
    std::map<QString, testpages::ProbeViewModel*> opened;
    std::unique_ptr<QuickHarness> harness;
    std::shared_ptr<core::IPreferences> preferences;
    cutter::AppServiceActivation activation;
    std::shared_ptr<cutter::IPavonisUsbFactory> usb;
    std::shared_ptr<cutter::CraftingMachinesService> machines;
    std::shared_ptr<RecordingZeroconf> zeroconf = std::make_shared<RecordingZeroconf>();
    std::shared_ptr<const cutter::ReachableDevices> devices =
        std::make_shared<cutter::ReachableDevices>(nullptr);
    std::shared_ptr<cloud::IApi> api;
    qint64 now = 1'000'000;
    shell::ClickHandler clicks{[this] { return now; }};
    std::unique_ptr<CraftingMachineCanvasPageViewModel> vm;
    QStringList shown;
    QString screenshot;
};

} // namespace

TEST(MachineChoice, ChosenMachineIsTheDefaultElseTheFirstAndEveryChangeIsAnnounced) {
    Editor e(false);
    QStringList raised;
    QObject::connect(e.vm->Machines(), &shell::BindableBase::propertyRaised, e.vm.get(), [&](const QString& name) {
        if (name.contains("Machine"))
            raised << name;
    });
    EXPECT_EQ(e.vm->Machines()->SelectedCraftingMachine(), nullptr);
    EXPECT_TRUE(e.vm->Machines()->CraftingMachinesListIsEmpty());
    EXPECT_TRUE(e.vm->Machines()->CraftingMachineItems().empty());

    const QStringList announced{"CraftingMachineItems", "CraftingMachinesListIsEmpty", "SelectedCraftingMachine"};
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, Loopback(1), "AA:00:00:00:00:01", "A"));
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, Loopback(2), "AA:00:00:00:00:02", "B"));
    EXPECT_EQ(raised, announced + announced);
    EXPECT_FALSE(e.vm->Machines()->CraftingMachinesListIsEmpty());
    EXPECT_EQ(e.vm->Machines()->SelectedCraftingMachine()->MachineName(), "A") << "no default: the first";

    raised.clear();
    const auto items = e.vm->Machines()->CraftingMachineItems();
    ASSERT_EQ(items.size(), 2u);
    e.machines->SetDefaultMachine(*items[1]);
    EXPECT_EQ(raised, announced);
    EXPECT_EQ(e.vm->Machines()->SelectedCraftingMachine()->MachineName(), "B");
    EXPECT_EQ(e.vm->Machines()->SelectedCraftingMachineName(), "B");

    raised.clear();
    e.machines->DeleteMachine(*items[0]);
    e.machines->DeleteMachine(*items[1]);
    EXPECT_EQ(raised, announced + announced);
    EXPECT_EQ(e.vm->Machines()->SelectedCraftingMachine(), nullptr);
    EXPECT_TRUE(e.vm->Machines()->CraftingMachinesListIsEmpty());

    // A freed view model hears nothing more.
    e.vm.reset();
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, Loopback(1), "AA:00:00:00:00:01"));
    EXPECT_EQ(raised.size(), 6);
}

TEST(MachineChoice, StartWithAWifiCutterAnsweringAtItsAddressOpensThePrepareProjectPopup) {
    Editor e(false);
    Cutter cutter(1);
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, cutter.address, "a4:c1:38:0f:22:9e"));
    e.vm->SetSvgCanvasWidth(250);
    e.vm->SetSvgCanvasHeight(180.5f);
    QSignalSpy enabled(e.vm.get(), &CraftingMachineCanvasPageViewModel::StartButtonEnabledChanged);
    ASSERT_TRUE(e.vm->StartButtonEnabled());
    e.Start();

    EXPECT_TRUE(e.zeroconf->asked.isEmpty()) << "no multicast DNS";
    EXPECT_TRUE(e.shown.isEmpty()) << e.shown.join('\n').toStdString();
    EXPECT_TRUE(cutter.Commands().contains("GETMAC")) << cutter.Commands().join(' ').toStdString();
    const auto p = e.OpenedWith("PrepareProjectPopup");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->GetValue<bool>("ForPrintingKey"), false);
    EXPECT_TRUE(p->ContainsKey("ForPrintingKey"));
    EXPECT_FALSE(p->ContainsKey("CraftingDocument"));
    const auto settings = p->GetValue<editor::CraftingMaterialColorSettings>("CraftingMaterialColorSettings");
    EXPECT_EQ(settings.CraftingMat, "12-inch-by-12-inch");
    EXPECT_EQ(settings.MaterialSize, e.vm->ViewPanel()->SelectedPresetCanvasSize()->Key());
    EXPECT_EQ(settings.MaterialSize, e.vm->ViewPanel()->CustomPresetCanvasSize()->Key()) << "250 x 180.5 is no preset";
    EXPECT_EQ(settings.MaterialSizeWidthInMm, 250.f);
    EXPECT_EQ(settings.MaterialSizeHeightInMm, 180.5f);
    EXPECT_EQ(settings.ArrangeCutPieces, -1);
    EXPECT_TRUE(settings.QuickWeld);
    EXPECT_FALSE(settings.ArrangeManually);
    EXPECT_FALSE(settings.FlipForReverseCutting);
    EXPECT_TRUE(settings.MaterialKey.isEmpty());
    EXPECT_TRUE(settings.CraftingMatIcon.isEmpty() && settings.CraftingMatImg.isEmpty());

    const auto machine = p->GetValue<CraftingMachinesItemPtr>("CraftingMachineKey");
    ASSERT_NE(machine, nullptr);
    EXPECT_NE(machine, e.vm->Machines()->SelectedCraftingMachine()) << "a copy";
    EXPECT_EQ(machine, e.vm->Machines()->CraftingProjectMachine());
    EXPECT_EQ(machine->LastKnownIPAddress(), cutter.address);
    EXPECT_EQ(machine->MachineName(), "Workshop");
    // Off while checking, on again once the popup is open.
    EXPECT_EQ(enabled.count(), 2);
    EXPECT_TRUE(e.vm->StartButtonEnabled());
}

TEST(MachineChoice, AMovedCutterIsFoundByMulticastDnsAndItsRecordUpdated) {
    Editor e(false);
    Cutter other(3, "bb:00:00:00:00:03", "PGSFSLQB");
    Cutter moved(4, "a4:c1:38:0f:22:9e", "PGSFSLQB");
    // Nothing listens at .2 (the old address) nor at .9.
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, Loopback(2), "a4:c1:38:0f:22:9e"));
    e.zeroconf->hosts = {{Loopback(9), "Silent"}, {other.address, "Other-0003"}, {moved.address, "Kestrel-229E"}};
    QStringList raised;
    QObject::connect(e.vm->Machines(), &shell::BindableBase::propertyRaised, e.vm.get(),
                     [&](const QString& name) { raised << name; });
    e.Start();

    EXPECT_EQ(e.zeroconf->asked, QStringList(kServiceType + "|default"));
    EXPECT_TRUE(e.shown.isEmpty()) << e.shown.join('\n').toStdString();
    const auto saved = e.vm->Machines()->CraftingMachineItems();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->LastKnownIPAddress(), moved.address);
    EXPECT_EQ(saved[0]->mDNSName(), "Kestrel-229E");
    EXPECT_EQ(saved[0]->AccessPointName(), "pavonis_229e");
    EXPECT_EQ(saved[0]->MachineSize(), CraftingMachineSize::_24inch);
    EXPECT_EQ(saved[0]->MachineName(), "Workshop") << "merged into the saved record";
    EXPECT_TRUE(raised.contains("SelectedCraftingMachine"));
    // Stored: a new service reads the new address.
    cutter::CraftingMachinesService reread(e.preferences, nullptr);
    ASSERT_EQ(reread.Machines().size(), 1u);
    EXPECT_EQ(reread.Machines()[0]->LastKnownIPAddress(), moved.address);

    const auto p = e.OpenedWith("PrepareProjectPopup");
    ASSERT_TRUE(p.has_value());
    const auto machine = p->GetValue<CraftingMachinesItemPtr>("CraftingMachineKey");
    ASSERT_NE(machine, nullptr);
    EXPECT_NE(machine, saved[0]);
    EXPECT_EQ(machine->LastKnownIPAddress(), moved.address);
}

TEST(MachineChoice, FailedChecksShowTheirAlertAndGiveTheButtonBack) {
    struct Case {
        const char* name;
        std::optional<CraftingMachineConnectionType> machine; // none: no machine saved
        bool withUsb;
        QByteArray usbDevice; // the simulated bridge's device
        bool otherCutterAtAddress;
        bool usbError; // the fixed USB message instead of the connection error
    };
    const Case cases[] = {
        {"no machine", std::nullopt, true, "present", false, false},
        {"wifi cutter silent", CraftingMachineConnectionType::wifi, true, "present", false, false},
        {"another cutter at the address", CraftingMachineConnectionType::wifi, true, "present", true, false},
        {"usb without a bridge", CraftingMachineConnectionType::usb, false, "present", false, true},
        {"usb cutter not connected", CraftingMachineConnectionType::usb, true, "absent", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeEnvironment bridge({}, c.usbDevice);
        Editor e(c.withUsb);
        std::optional<Cutter> other;
        if (c.otherCutterAtAddress)
            other.emplace(5, "bb:00:00:00:00:05");
        if (c.machine)
            e.machines->AddOrMergeMachine(Machine(*c.machine, Loopback(5), "a4:c1:38:0f:22:9e"));
        e.zeroconf->status = cutter::ZeroconfStatus::failed;
        if (c.usbError)
            e.screenshot = QStringLiteral("machine-choice-usb-error");
        e.Start();
        const QString expected =
            c.usbError ? QStringLiteral("|Unexpected internal error with USB.|OK") : e.ConnectError();
        EXPECT_EQ(e.shown, QStringList(expected));
        EXPECT_FALSE(e.OpenedWith("PrepareProjectPopup").has_value());
        EXPECT_TRUE(e.vm->StartButtonEnabled());
        EXPECT_EQ(e.vm->Machines()->CraftingProjectMachine() != nullptr, c.machine == CraftingMachineConnectionType::usb)
            << "a USB machine is copied before its check";
        if (other) {
            EXPECT_TRUE(other->Commands().contains("GETMAC")) << "probed, then refused";
        }
        EXPECT_EQ(e.zeroconf->asked.size(), c.machine == CraftingMachineConnectionType::wifi ? 1 : 0);
    }
}

TEST(MachineChoice, StartWithAUsbCutterChecksThroughTheBridgeAndClosesTheConnection) {
    BridgeEnvironment bridge({});
    Editor e;
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::usb, QString(), "a4:c1:38:0f:22:9e"));
    e.Start();
    EXPECT_TRUE(e.shown.isEmpty()) << e.shown.join('\n').toStdString();
    const auto p = e.OpenedWith("PrepareProjectPopup");
    ASSERT_TRUE(p.has_value());
    const auto machine = p->GetValue<CraftingMachinesItemPtr>("CraftingMachineKey");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->ConnectionType(), CraftingMachineConnectionType::usb);
    EXPECT_TRUE(e.zeroconf->asked.isEmpty());
    // One device is open at a time: a new connection opens only once the check's has closed.
    std::shared_ptr<cutter::ICutterConnection> again;
    for (int i = 0; i < 50 && !again; ++i) {
        again = Wait(e.usb->CreateConnection());
        if (!again)
            QTest::qWait(100);
    }
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsValidAndOpen());
    again->Close();
}

TEST(MachineChoice, StartWhileDisabledSendsNothingAndAnErrorGivesTheButtonBack) {
    Editor e(false);
    Cutter cutter(6);
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, cutter.address, "a4:c1:38:0f:22:9e"));
    // Nothing to cut: the button is off and Start does nothing.
    e.elements = FilledPath("print", "M 10 10 L 100 10 L 100 80 Z", "#000000");
    e.Make();
    ASSERT_FALSE(e.vm->StartButtonEnabled());
    e.Start();
    QTest::qWait(100);
    EXPECT_TRUE(cutter.Commands().isEmpty());
    EXPECT_TRUE(e.zeroconf->asked.isEmpty());
    EXPECT_TRUE(e.shown.isEmpty());

    // An error inside a Start ends it, with the button on again.
    e.elements = Path("cut", "M 10 10 L 100 10 L 100 80 Z");
    e.Make();
    ASSERT_TRUE(e.vm->StartButtonEnabled());
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, Loopback(7), "a4:c1:38:0f:22:9e"));
    e.zeroconf->fails = true;
    EXPECT_THROW(Wait(e.vm->Machines()->OnCraftingProject()), std::runtime_error);
    EXPECT_TRUE(e.vm->StartButtonEnabled());
    EXPECT_FALSE(e.OpenedWith("PrepareProjectPopup").has_value());
}

TEST(MachineChoice, FindCuttersKeepsTheHostsThatAnswerAsCutters) {
    Cutter twelve(10, "aa:bb:cc:dd:ee:ff", "PGDIYA");
    Cutter sixteen(11, "11:22:33:44:55:66", "PGKESTL");
    cuttersim::MachineSettings notACutter;
    notACutter.fixedReplies = {{"RPGHEAD", "HELLO;"}, {"GETMAC", "NO;"}};
    cuttersim::SimulatorEngine otherEngine(notACutter);
    cuttersim::TcpFrontEnd otherHost(otherEngine, QHostAddress(Loopback(12)));
    ASSERT_TRUE(otherHost.listen());
    auto zeroconf = std::make_shared<RecordingZeroconf>();
    zeroconf->hosts = {{twelve.address, "Kestrel-EEFF"}, {Loopback(13), "Silent"}, {Loopback(12), "Printer"},
                       {sixteen.address, "Kestrel-5566"}};
    auto devices = std::make_shared<cutter::ReachableDevices>(nullptr);

    const auto found = Wait(CraftingMachinesRegion::FindCutters_mDNS(zeroconf, devices));
    EXPECT_EQ(zeroconf->asked, QStringList(kServiceType + "|5"));
    ASSERT_EQ(found.size(), 2u);
    const struct {
        QString address, name, mac, accessPoint;
        CraftingMachineSize size;
    } expected[] = {{twelve.address, "Kestrel-EEFF", "aa:bb:cc:dd:ee:ff", "pavonis_eeff", CraftingMachineSize::_12inch},
                    {sixteen.address, "Kestrel-5566", "11:22:33:44:55:66", "pavonis_5566", CraftingMachineSize::_c16inch}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(found[i]->LastKnownIPAddress(), expected[i].address);
        EXPECT_EQ(found[i]->mDNSName(), expected[i].name);
        EXPECT_EQ(found[i]->MacAddress(), expected[i].mac);
        EXPECT_EQ(found[i]->AccessPointName(), expected[i].accessPoint);
        EXPECT_EQ(found[i]->MachineSize(), expected[i].size);
        EXPECT_EQ(found[i]->ConnectionType(), CraftingMachineConnectionType::wifi);
    }

    // A failed or empty resolution finds nothing.
    zeroconf->status = cutter::ZeroconfStatus::failed;
    zeroconf->hosts.clear();
    EXPECT_TRUE(Wait(CraftingMachinesRegion::FindCutters_mDNS(zeroconf, devices)).empty());
}

TEST(MachineChoice, FirmwareAndInformationPopupsGetAMachineGetter) {
    Editor e(false);
    Cutter moved(21, "a4:c1:38:0f:22:9e");
    e.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::wifi, Loopback(20), "a4:c1:38:0f:22:9e"));
    e.zeroconf->hosts = {{moved.address, "Kestrel-229E"}};
    const CraftingMachinesItemPtr chosen = e.vm->Machines()->SelectedCraftingMachine();

    // Wi-Fi: the getter checks each time it is called, refreshing the saved record,
    // and yields the machine chosen when the check began.
    e.vm->Machines()->MachineInformationCommand();
    ASSERT_TRUE(e.WaitFor([&] { return e.OpenedWith("CraftingMachineInformationPopup").has_value(); }));
    auto getter = e.OpenedWith("CraftingMachineInformationPopup")->GetValue<editor::MachineGetter>("MachineGetter");
    ASSERT_TRUE(getter);
    EXPECT_TRUE(moved.Commands().isEmpty()) << "nothing is checked before the popup asks";
    EXPECT_EQ(Wait(getter()), chosen);
    EXPECT_EQ(e.vm->Machines()->SelectedCraftingMachine()->LastKnownIPAddress(), moved.address);
    EXPECT_EQ(e.zeroconf->asked.size(), 1);

    // A second tap within a second is ignored; after a pause the firmware popup opens.
    e.now += 500;
    Wait(e.vm->Machines()->FirmwareUpdateClicked());
    EXPECT_FALSE(e.OpenedWith("CraftingFirmwareUpdatePopup").has_value());
    e.now += 1000;
    Wait(e.vm->Machines()->FirmwareUpdateClicked());
    ASSERT_TRUE(e.OpenedWith("CraftingFirmwareUpdatePopup").has_value());

    // USB: the getter yields the machine at once, without a check.
    Editor usb(false);
    usb.machines->AddOrMergeMachine(Machine(CraftingMachineConnectionType::usb, QString(), "CC:00:00:00:00:01"));
    Wait(usb.vm->Machines()->FirmwareUpdateClicked());
    auto usbGetter = usb.OpenedWith("CraftingFirmwareUpdatePopup")->GetValue<editor::MachineGetter>("MachineGetter");
    EXPECT_EQ(Wait(usbGetter()), usb.vm->Machines()->SelectedCraftingMachine());
    EXPECT_TRUE(usb.zeroconf->asked.isEmpty());

    // Without machines the getter yields none; a getter outliving its editor too.
    Editor none(false);
    Wait(none.vm->Machines()->MachineInformationClicked());
    auto noneGetter = none.OpenedWith("CraftingMachineInformationPopup")->GetValue<editor::MachineGetter>("MachineGetter");
    EXPECT_EQ(Wait(noneGetter()), nullptr);
    none.vm.reset();
    EXPECT_EQ(Wait(noneGetter()), nullptr);
}

TEST(MachineChoice, ConnectionSetupOpensTheWizardWithoutRightClicks) {
    Editor e(false);
    e.vm->Machines()->ConnectionSetupButton();
    ASSERT_TRUE(e.WaitFor([&] { return e.OpenedWith("NewConnection").has_value(); }));
    EXPECT_FALSE(e.vm->Toolbars()->IsRightClickSubscribed());
    EXPECT_FALSE(e.OpenedWith("NewConnection")->ContainsKey("MachineGetter"));
    e.harness->Screenshot("machine-choice-new-connection");
}

TEST(MachineChoice, UpdateCheckAndHelpSite) {
    SKIP_WITHOUT_KEYRING();
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.138");
    cloudtest::CloudTestServer server(options);
    ASSERT_TRUE(server.IsRunning());
    const QString download = server.Origin(cloudtest::Service::Download) + QStringLiteral("/stitchwork/setup");

    Editor e(false);
    e.preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String("DOWNLOAD_BASE_URL"),
                       server.Origin(cloudtest::Service::Download));
    auto store = std::make_shared<cloud::KeychainSecureStorage>(testing_support::KeyringServiceName("update"));
    cloud::ApiServices services;
    services.connectivity = std::make_shared<cloud::AppConnectivityService>(
        std::make_shared<cloud::SettableConnectivitySource>(), nullptr);
    services.session = std::make_shared<cloud::SessionTokenHolder>();
    services.i18n = e.harness->Registry().resolve<shell::II18n>();
    services.clock = core::SystemClock::shared();
    e.api = std::make_shared<cloud::API>(store, std::make_shared<cloud::ApiConfig>(e.preferences),
                                         std::make_shared<cloud::OfflineService>(store, nullptr, services.clock),
                                         std::move(services));
    e.Make();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0"));

    machinetest::UrlCatcher browser;
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(scheme, &browser, "handle");
    const auto check = [&](const QString& button) {
        e.shown.clear();
        browser.opened.clear();
        e.Run(e.vm->Machines()->OnCheckForUpdatesClicked(), button);
        EXPECT_EQ(server.Requests(cloudtest::Service::Download).size(), 1u);
        server.ClearLog();
    };

    server.AppUpdates().SetLive(std::nullopt);
    e.screenshot = QStringLiteral("machine-choice-no-update");
    check(QStringLiteral("alertCancel"));
    EXPECT_EQ(e.shown, QStringList("|" + e.Text("version_no_update_message") + "|" + e.Text("ok_button")));
    EXPECT_TRUE(browser.opened.isEmpty());

    server.AppUpdates().SetLive(cloudtest::AppUpdateOffer{QStringLiteral("1.5.0"), download});
    e.screenshot = QStringLiteral("machine-choice-update");
    check(QStringLiteral("alertCancel"));
    EXPECT_EQ(e.shown, QStringList(e.Text("version_update_message") + "||" + e.Text("download_button")));
    EXPECT_EQ(browser.opened, QStringList(download));

    check(QStringLiteral("alertDestroy"));
    EXPECT_EQ(e.shown, QStringList(e.Text("version_update_message") + "||" + e.Text("cancel_button")));
    EXPECT_TRUE(browser.opened.isEmpty());

    // Another status shows nothing: a version that is not dotted numbers gets 400.
    QCoreApplication::setApplicationVersion(QStringLiteral("dev build"));
    check(QStringLiteral("alertCancel"));
    EXPECT_TRUE(e.shown.isEmpty());
    EXPECT_TRUE(browser.opened.isEmpty());
    QCoreApplication::setApplicationVersion(QString());

    // The help article on the web site the setting names (the maker's by default).
    const QString article = QStringLiteral("/pages/help?hcUrl=%2Fen-US%2Farticles%2Four-crafting-and-cutting-family-112580");
    Wait(e.vm->Machines()->VisitServiceWebsite());
    EXPECT_EQ(browser.opened, QStringList("https://www.larkspur.invalid" + article));
    browser.opened.clear();
    e.preferences->Set(QString::fromLatin1(shell::PreferencesKeys::ServiceWebsiteUrl),
                       QStringLiteral("https://support.larkspur.invalid/"));
    Wait(e.vm->Machines()->VisitServiceWebsite());
    EXPECT_EQ(browser.opened, QStringList("https://support.larkspur.invalid" + article));
    browser.opened.clear();
    e.preferences->Set(QString::fromLatin1(shell::PreferencesKeys::ServiceWebsiteUrl), QStringLiteral("file:///etc"));
    e.shown.clear();
    e.Run(e.vm->Machines()->VisitServiceWebsite());
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(e.shown, QStringList("|No web browser could open the page. Its address is file:///etc|OK"));

    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
    // Without a browser (offscreen opens nothing) the download says where it is.
    server.AppUpdates().SetLive(cloudtest::AppUpdateOffer{QStringLiteral("1.5.0"), download});
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0"));
    e.shown.clear();
    e.Run(e.vm->Machines()->OnCheckForUpdatesClicked());
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(e.shown, (QStringList{e.Text("version_update_message") + "||" + e.Text("download_button"),
                                    "|No web browser could open the page. Its address is " + download + "|OK"}));
    Wait(store->RemoveAllAsync());
}

// Help › Visit without a browser says the article's address, which comes from
// the local cloud's endpoints file; the local cloud serves a page there.
TEST(MachineChoice, VisitWithoutABrowserSaysTheAddressTheLocalCloudServes) {
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.138");
    cloudtest::CloudTestServer server(options);
    ASSERT_TRUE(server.IsRunning());
    QTemporaryDir folder;
    const QString endpoints = folder.filePath(QStringLiteral("endpoints.json"));
    ASSERT_TRUE(server.WriteEndpointsFile(endpoints));
    qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toLocal8Bit());
    Editor e(false);
    e.Run(e.vm->Machines()->VisitServiceWebsite());
    qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
    const QString address = server.Origin(cloudtest::Service::Help) +
                            "/pages/help?hcUrl=%2Fen-US%2Farticles%2Four-crafting-and-cutting-family-112580";
    EXPECT_EQ(e.shown, QStringList("|No web browser could open the page. Its address is " + address + "|OK"));
    EXPECT_EQ(testing_support::HttpStatusOf(address), 200);
}

TEST(MachineChoice, PlotAndDocumentPreviewsShowTheirTextsInAlerts) {
    Editor e(false);
    // 300.01 mm is 12000.4 plot units: the preview rounds the hint up to 12001.
    e.vm->SetSvgCanvasHeight(300.01f);
    e.vm->Output()->TogglePltMode();
    ASSERT_EQ(e.vm->Output()->PltModeValue(), cutter::EPltMode::hpgl);
    QStringList messages;
    const auto show = [&](QCoro::Task<> preview) {
        e.shown.clear();
        auto& alerts = e.harness->Services().PageDialogs();
        bool done = false;
        auto finish = [](QCoro::Task<> task, bool* flag) -> QCoro::Task<> {
            co_await std::move(task);
            *flag = true;
        };
        QCoro::Task<> running = finish(std::move(preview), &done);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.OpenCount() > 0; }, 5000));
        e.harness->Settle();
        messages << e.harness->Find("alertMessage", alerts.TopView())->property("text").toString();
        EXPECT_TRUE(e.WaitFor([&] { return done; }));
    };

    show(e.vm->Output()->OnShowPLT());
    const std::string plot = cutter::PltGenerator::CreatePlt(*e.vm->CraftingDocument(), cutter::CraftingParameters(),
                                                             e.vm->Output()->MakeKestrelParameters(0, 0),
                                                             cutter::EPltMode::hpgl, 12001);
    EXPECT_EQ(messages.value(0).toStdString(), plot);
    EXPECT_EQ(e.shown, QStringList(QStringLiteral("PLT Info (%1 bytes)|").arg(plot.size()) +
                                   QString::fromStdString(plot) + "|OK"));

    show(e.vm->Output()->OnShowSVG());
    const QString kyx = QString::fromStdString(SaveKyx(*e.vm->CraftingDocument()));
    EXPECT_EQ(messages.value(1), kyx);
    EXPECT_EQ(e.shown, QStringList("KYX|" + kyx + "|OK"));
}

#include "MachineChoice_test.moc"
#include "TestPaths.h"
