// The two machine popups' view models against simulated cutters, the USB
// bridge's test build and the local cloud's firmware service.
#include "EnglishTexts.h"
#include "MachinePopupsFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

using namespace machinepopups;
using testing_support::English;

namespace {

const QString kWait = QStringLiteral("Please Wait") + QChar(0x2026);
const QString kError = QStringLiteral("An error has occurred. Please try again later.");
const QString kWifiUrl = QStringLiteral("https://wifi.larkspur.invalid/pavonis/wifi-3.3.0.bin");

using MachineInformationVM = MachinePopupsFixture;
using FirmwareCheckVM = MachinePopupsFixture;
using FirmwareTransferVM = MachinePopupsFixture;

} // namespace

TEST_F(MachineInformationVM, LinesFollowTheFixedOrderForEachKindOfMachine) {
    testing_support::SimulatedCutter cutter(PopupLoopback(10), "a4:c1:38:0f:22:9e", "PGKESTL");
    testing_support::SimulatedCutter silent(PopupLoopback(11), "a4:c1:38:0f:22:9e", "PGKESTL");
    silent.frontEnd.faults().noReply = true;
    BridgeEnvironment bridge(QDir(harness->DataFolder()).filePath(QStringLiteral("usb-device.log")));
    const QString tail = QStringLiteral("Machine Name: Workshop\r\nFirmware Upgrade ID: PGKESTL\r\nMachine PID: "
                                        "KESTREL-C16\r\nSoftware Version: 1.4.2\r\nHardware Version: 2.1\r\n"
                                        "Wi-Fi Firmware Version: 3.2.1");
    const struct {
        const char* name;
        CraftingMachinesItemPtr machine;
        QString expected;
    } cases[] = {
        {"wifi", Machine(CraftingMachineConnectionType::wifi, PopupLoopback(10)),
         "IP: 127.9.186.10\r\nMAC Address: A4:C1:38:0F:22:9E\r\nConnection Method: Wi-Fi\r\n" + tail},
        {"usb", Machine(CraftingMachineConnectionType::usb, QString()),
         "MAC Address: A4:C1:38:0F:22:9E\r\nConnection Method: USB\r\n" + tail},
        {"no machine", nullptr, QStringLiteral("Not Connected")},
        {"silent cutter", Machine(CraftingMachineConnectionType::wifi, PopupLoopback(11)),
         QStringLiteral("Not Connected\r\nIP: 127.9.186.11\r\nMAC Address: A4:C1:38:0F:22:9E\r\n"
                        "Connection Method: Wi-Fi\r\nMachine Name: Workshop")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto vm = Information(c.machine);
        EXPECT_EQ(vm->InformationText(), kWait);
        EXPECT_FALSE(vm->IsCopyToClipboardEnabled());
        vm->CopyToClipboardCommand();
        EXPECT_EQ(Settled(*vm, kWait), c.expected);
        EXPECT_TRUE(vm->IsCopyToClipboardEnabled());
    }
}

TEST_F(MachineInformationVM, CopyPutsTheTextAndALocalTimeStampOnTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    shell::NavigationParameters none;
    CraftingMachineInformationPopupViewModel waiting(navigation, harness->Registry().resolve<shell::IAnalytics>(),
                                                     machines, harness->Registry().resolve<shell::II18n>(), *clicks);
    waiting.Initialize(none);
    QTest::qWait(50);
    waiting.CopyToClipboardCommand();
    EXPECT_EQ(waiting.InformationText(), kWait); // no getter: it keeps waiting and copies nothing
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    auto vm = Information(nullptr);
    Settled(*vm, kWait);
    vm->CopyToClipboardCommand();
    const QRegularExpression stamped(QStringLiteral("^Not Connected\r\n(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)$"));
    const auto match = stamped.match(QGuiApplication::clipboard()->text());
    ASSERT_TRUE(match.hasMatch()) << QGuiApplication::clipboard()->text().toStdString();
    const QDateTime at = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_LE(std::abs(at.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(FirmwareCheckVM, CheckAddressFollowsTheTestSwitches) {
    const QString origin = server.Origin(cloudtest::Service::Download);
    const struct {
        const char* name;
        bool qa;
        bool dev;
        QString expected;
    } cases[] = {
        {"plain", false, false, "/updatecheck/pavonis/?SVER=1.4.2&HVER=2.1%20b&WVER=3.2.1"},
        {"tester", false, true, "/updatecheck/pavonis/?SVER=1.4.2&HVER=2.1%20b&WVER=3.2.1&mode=dev"},
        {"qa marker", true, false, "/qa/updatecheck/pavonis/?SVER=1.4.2&HVER=2.1%20b&WVER=3.2.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        downloadContext->downloadQA = c.qa;
        downloadContext->preferences->Set(QStringLiteral("language_dev_default_display"), c.dev);
        auto vm = Firmware(nullptr);
        EXPECT_EQ(vm->FormUrlForDownloadCheck(QStringLiteral("1.4.2"), QStringLiteral("2.1 b"), QStringLiteral("3.2.1")),
                  origin + c.expected);
    }
}

TEST_F(FirmwareCheckVM, RepliesOfTheServiceGiveTheirTexts) {
    testing_support::SimulatedCutter cutter(PopupLoopback(12), "a4:c1:38:0f:22:9e", "PGKESTL");
    const auto machine = Machine(CraftingMachineConnectionType::wifi, PopupLoopback(12));
    const QString available = QStringLiteral("An update is available.");
    const struct {
        const char* name;
        int parts;
        QString wifiUrl;
        std::optional<int> status;
        QByteArray body;
        QString expected;
        bool offered;
    } cases[] = {
        {"one part", 1, {}, {}, {}, available, true},
        {"main and wifi", 1, kWifiUrl, {}, {}, available + " This will be applied in 2 parts.", true},
        {"two main parts", 2, {}, {}, {}, available + " This will be applied in 2 parts.", true},
        {"no update", 0, {}, 204, {}, QStringLiteral("No updates available. Your machine is up-to-date."), false},
        {"server error", 1, {}, 500, "{}", kError, false},
        {"garbled", 1, {}, 200, "{\"download_urls\": [", kError, false},
        {"wifi address that would end the command", 0, "https://a.invalid/x;RESET", {}, {}, kError, false},
        {"wifi address not https", 0, "http://a.invalid/x", {}, {}, kError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Offer(std::vector<QByteArray>(c.parts, FirmwarePart('a', 64)), c.wifiUrl);
        if (c.status)
            ScriptDownload(QStringLiteral("/updatecheck/pavonis/"), c.status, c.body);
        auto vm = Firmware(machine);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return vm->InformationText() != kWait &&
                       vm->InformationText() != Text("crafting_firmware_ug_determine_version");
            },
            15000));
        EXPECT_EQ(vm->InformationText(), c.expected);
        EXPECT_EQ(vm->ShowFirmwareUpdateConfirmButton(), c.offered);
        EXPECT_EQ(vm->Stage(), c.offered ? Stage::UpgradeAvailable : Stage::Unchecked);
        EXPECT_EQ(vm->BtnApplyText(), QStringLiteral("Update Now"));
        server.ClearScripts();
    }
    const auto checks = server.Requests(cloudtest::Service::Download);
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.front().target, QStringLiteral("/updatecheck/pavonis/?SVER=1.4.2&HVER=2.1&WVER=3.2.1"));
    EXPECT_FALSE(cutter.Commands().join(',').contains(QStringLiteral("UPWIFI")));
}

TEST_F(FirmwareCheckVM, UnreachableOrSilentOnAVersionEndsWithoutACheck) {
    testing_support::SimulatedCutter noWifi(PopupLoopback(13), "a4:c1:38:0f:22:9e", "PGKESTL");
    noWifi.engine.settings().wifiVersion.clear();
    Offer({FirmwarePart('a', 64)});
    auto vm = Firmware(Machine(CraftingMachineConnectionType::wifi, PopupLoopback(13)));
    EXPECT_EQ(Settled(*vm, kWait), kError);
    auto gone = Firmware(nullptr);
    EXPECT_EQ(Settled(*gone, kWait), QStringLiteral("Not Connected"));
    EXPECT_TRUE(server.Requests(cloudtest::Service::Download).empty());
    EXPECT_FALSE(gone->ShowFirmwareUpdateConfirmButton());
    EXPECT_FALSE(vm->ShowFirmwareUpdateConfirmButton());
}

TEST_F(FirmwareTransferVM, WifiModuleFirstThenOneMainPartPerPressOverTcp) {
    testing_support::SimulatedCutter cutter(PopupLoopback(14), "a4:c1:38:0f:22:9e", "PGKESTL");
    const std::vector<QByteArray> parts{FirmwarePart('1', 300 * 1024), FirmwarePart('2', 5000)};
    Offer(parts, kWifiUrl);
    auto vm = Firmware(Machine(CraftingMachineConnectionType::wifi, PopupLoopback(14)));
    Settled(*vm, kWait);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->Stage() == Stage::UpgradeAvailable; }, 10000));
    cutter.engine.clearLog();
    cutter.frontEnd.setFirmwareMode(cuttersim::FirmwareMode{150, 300});

    Press(*vm); // downloads both, then tells the Wi-Fi module where its firmware is
    EXPECT_EQ(ReadAll(PartFile(1)), parts[0]);
    EXPECT_EQ(ReadAll(PartFile(2)), parts[1]);
    EXPECT_EQ(vm->SavedPartFileNames(), (QStringList{"firmware_part1.bin", "firmware_part2.bin"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cutter.Commands().isEmpty(); }, 3000));
    EXPECT_EQ(cutter.engine.log().front().raw, ("UPWIFI=" + kWifiUrl + ";").toLatin1());
    EXPECT_TRUE(vm->InformationText().startsWith("Applying update part 1 of 3\r\n\r\n" +
                                                 English("crafting_firmware_ug_instruction_message_1")))
        << vm->InformationText().toStdString();
    EXPECT_EQ(vm->BtnApplyText(), QStringLiteral("OK"));
    EXPECT_TRUE(vm->ShowFirmwareUpdateConfirmButton());

    for (int part = 1; part <= 2; ++part) {
        SCOPED_TRACE(part);
        Press(*vm);
        EXPECT_TRUE(vm->InformationText().startsWith(QStringLiteral("Applying update part %1 of 3\r\n\r\n").arg(part + 1) +
                                                     English("crafting_firmware_ug_instruction_message_2")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return FirmwareLog(cutter).size() == std::size_t(part); }, 5000));
        EXPECT_EQ(FirmwareLog(cutter).back(), parts[part - 1]); // in one piece, unchanged
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cutter.frontEnd.isRebooting(); }, 5000));
    }
    EXPECT_EQ(vm->Stage(), Stage::UpgradeComplete);
    EXPECT_TRUE(shownAlerts.isEmpty()) << shownAlerts.join('\n').toStdString();
    EXPECT_EQ(cutter.Commands(), (QStringList{"UPWIFI=" + kWifiUrl, "<firmware>", "<firmware>"}));
}

TEST_F(FirmwareTransferVM, AFailedDownloadSendsNothingAndKeepsNoStalePart) {
    testing_support::SimulatedCutter cutter(PopupLoopback(15), "a4:c1:38:0f:22:9e", "PGKESTL");
    const auto machine = Machine(CraftingMachineConnectionType::wifi, PopupLoopback(15));
    const struct {
        const char* name;
        std::optional<int> status;
        QByteArray body;
        bool blockFile;
    } cases[] = {
        {"not found", 404, "{}", false},
        {"empty body", 200, "", false},
        {"write fails", {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(harness->DataFolder()).mkpath(QStringLiteral("firmware-update"));
        QFile::remove(PartFile(2));
        QDir().rmdir(PartFile(2));
        if (c.blockFile) {
            QDir().mkpath(PartFile(2));
        } else {
            QFile stale(PartFile(2));
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write("stale part from an earlier download");
        }
        Offer({FirmwarePart('1', 4000), FirmwarePart('2', 4000)});
        if (c.status)
            ScriptDownload(cloudtest::FirmwareRoutes::PartPath(false, 2), c.status, c.body);
        auto vm = Firmware(machine);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->Stage() == Stage::UpgradeAvailable; }, 15000));
        cutter.engine.clearLog();
        Press(*vm);
        EXPECT_EQ(vm->InformationText(), kError);
        EXPECT_FALSE(vm->ShowFirmwareUpdateConfirmButton());
        EXPECT_EQ(vm->Stage(), Stage::UpgradeInProgress);
        EXPECT_TRUE(vm->SavedPartFileNames().isEmpty());
        QTest::qWait(100);
        EXPECT_TRUE(cutter.Commands().isEmpty()) << cutter.Commands().join(',').toStdString();
        if (!c.blockFile) {
            EXPECT_EQ(ReadAll(PartFile(2)), QByteArray("stale part from an earlier download"));
        }
        server.ClearScripts();
    }
}

TEST_F(FirmwareTransferVM, AFailedPartStartsOverAndCancelClosesTheOpenConnection) {
    testing_support::SimulatedCutter cutter(PopupLoopback(16), "a4:c1:38:0f:22:9e", "PGKESTL");
    const std::vector<QByteArray> parts{FirmwarePart('1', 2000), FirmwarePart('2', 2000)};
    Offer(parts);
    auto vm = Firmware(Machine(CraftingMachineConnectionType::wifi, PopupLoopback(16)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->Stage() == Stage::UpgradeAvailable; }, 15000));

    cutter.frontEnd.setRefuseConnections(true);
    Press(*vm);
    EXPECT_EQ(shownAlerts, QStringList{"Error|Send to Machine error"});
    EXPECT_EQ(vm->InformationText(), kError);
    EXPECT_EQ(vm->Stage(), Stage::UpgradeAvailable);
    EXPECT_EQ(vm->BtnApplyText(), QStringLiteral("OK"));
    EXPECT_TRUE(vm->ShowFirmwareUpdateConfirmButton());

    cutter.frontEnd.setRefuseConnections(false);
    server.ClearLog();
    Press(*vm); // downloads again and starts at part 1
    int partRequests = 0;
    for (const auto& request : server.Requests(cloudtest::Service::Download))
        partRequests += request.target.startsWith(QStringLiteral("/firmware/")) ? 1 : 0;
    EXPECT_EQ(partRequests, 2);
    EXPECT_TRUE(vm->InformationText().startsWith(QStringLiteral("Applying update part 1 of 2")));
    EXPECT_EQ(vm->PartsApplied(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutter.frontEnd.connectionsOpen() == 1; }, 3000));
    EXPECT_EQ(vm->OpenConnectionCount(), 1);

    vm->FirmwareCancelCommand();
    EXPECT_EQ(vm->OpenConnectionCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cutter.frontEnd.connectionsOpen() == 0; }, 3000));
}

TEST_F(FirmwareTransferVM, PartsGoThroughTheUsbBridgeOneOpenAtATime) {
    const QString deviceLog =
        QDir::temp().filePath(QStringLiteral("machine-popups-usb-%1.log").arg(QCoreApplication::applicationPid()));
    QFile::remove(deviceLog);
    BridgeEnvironment bridge(deviceLog);
    // A bridge of its own, started under this environment.
    cutter::AppServiceActivation logged;
    usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &logged, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
    machines = std::make_shared<cutter::CraftingMachinesService>(harness->Registry().resolve<core::IPreferences>(), usb);
    const std::vector<QByteArray> parts{FirmwarePart('1', 3000), FirmwarePart('2', 3000)};
    Offer(parts);
    auto vm = Firmware(Machine(CraftingMachineConnectionType::usb, QString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->Stage() == Stage::UpgradeAvailable; }, 20000))
        << vm->InformationText().toStdString();
    Press(*vm);
    EXPECT_EQ(vm->Stage(), Stage::UpgradeInProgress) << vm->InformationText().toStdString();
    QTest::qWait(1000); // the user waits for the reboot before pressing OK
    Press(*vm);
    EXPECT_TRUE(shownAlerts.isEmpty()) << shownAlerts.join('\n').toStdString();
    EXPECT_EQ(vm->Stage(), Stage::UpgradeComplete);
    const QByteArray written = ReadAll(deviceLog);
    const qsizetype first = written.indexOf(parts[0]);
    EXPECT_GE(first, 0);
    EXPECT_GT(written.indexOf(parts[1]), first);
    QFile::remove(deviceLog);
    vm.reset(); // the factory goes before its activation
    machines.reset();
    usb.reset();
}

TEST_F(FirmwareTransferVM, AnAddressThatIsNotIPv4EndsInTheErrorWithNothingHandedOver) {
    // The cutter answers at the IPv4-mapped IPv6 form of its address, so its versions are
    // collected and the update offered; no part goes to an address that is not IPv4.
    testing_support::SimulatedCutter cutter(PopupLoopback(30), "a4:c1:38:0f:22:9e", "PGKESTL");
    const QString mapped = QStringLiteral("::ffff:") + PopupLoopback(30);
    const struct {
        const char* name;
        QString wifiUrl;
        int saved;
    } cases[] = {{"Wi-Fi module first", kWifiUrl, 2}, {"main parts only", QString(), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Offer({FirmwarePart('1', 2000), FirmwarePart('2', 2000)}, c.wifiUrl);
        auto vm = Firmware(Machine(CraftingMachineConnectionType::wifi, mapped));
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->Stage() == Stage::UpgradeAvailable; }, 15000))
            << vm->InformationText().toStdString();
        cutter.engine.clearLog();
        const int accepted = cutter.frontEnd.connectionsAccepted();
        Press(*vm);
        EXPECT_EQ(vm->InformationText(), kError);
        EXPECT_FALSE(vm->ShowFirmwareUpdateConfirmButton()) << "only Cancel is left";
        EXPECT_EQ(vm->PartsApplied(), 0);
        EXPECT_EQ(vm->SavedPartFileNames().size(), c.saved) << "downloaded before the address is looked at";
        QTest::qWait(100);
        EXPECT_EQ(cutter.frontEnd.connectionsAccepted(), accepted) << "not even a connection";
        EXPECT_TRUE(cutter.Commands().isEmpty()) << cutter.Commands().join(',').toStdString();
        EXPECT_TRUE(shownAlerts.isEmpty()) << shownAlerts.join('\n').toStdString();
        vm->FirmwareCancelCommand();
        EXPECT_EQ(vm->OpenConnectionCount(), 0);
    }
}
