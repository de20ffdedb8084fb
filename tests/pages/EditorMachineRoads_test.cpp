// The editor's two machine popups by their roads on the real editor page,
// clicks only: Update Firmware on a saved Wi-Fi cutter (a simulator taking
// firmware on 127.9.186.100) with two parts from the local cloud's download
// service, and Machine Information on a USB cutter through the bridge's test build.
#include "EditorPageFixture.h"
#include "MachinePopupsFixture.h"

#include "cutter/discovery/ReachableDevices.h"

namespace {

using namespace machinepopups;

// A Wi-Fi cutter and a USB cutter as the wizard saves them.
QString SavedMachine(CraftingMachineConnectionType type, const QString& address) {
    return QStringLiteral(R"([{"machineName":"Workshop","connectionType":%1,"lastKnownIPAddress":"%2",)"
                          R"("macAddress":"a4:c1:38:0f:22:9e","machineSize":0,"isDefault":true}])")
        .arg(int(type))
        .arg(address);
}

// The peers the window's services reach; made before the window, which registers them.
struct MachinePeers {
    MachinePeers()
        : usbLog(QDir::temp().filePath(QStringLiteral("editor-machine-roads-%1.log").arg(QCoreApplication::applicationPid()))),
          bridge(usbLog) {}
    QString usbLog;
    BridgeEnvironment bridge;
    cloudtest::CloudTestServer server{PopupCloudOptions()};
    cutter::AppServiceActivation activation;
    std::shared_ptr<cutter::IPavonisUsbFactory> usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
    qint64 now = 1'000'000;
};

class EditorMachineRoads : protected MachinePeers, public testing_support::EditorPageTest {
protected:
    EditorMachineRoads()
        : EditorPageTest([this](shell::ServiceRegistry& r, const QString& dataFolder) {
              testing_support::RegisterEditorServices(r, dataFolder);
              r.addInstance<cutter::IPavonisUsbFactory>(usb);
              r.addSingleton<cutter::ICraftingMachinesService>([this](shell::ServiceRegistry& s) {
                  return std::make_shared<cutter::CraftingMachinesService>(s.resolve<core::IPreferences>(), usb);
              });
              r.addSingleton<cutter::ReachableDevices>(
                  [](shell::ServiceRegistry&) { return std::make_shared<cutter::ReachableDevices>(nullptr); });
              r.addSingleton<editor::PackageServiceContext>([this, dataFolder](shell::ServiceRegistry& s) {
                  auto download = std::make_shared<editor::PackageServiceContext>();
                  download->downloadBaseUrl = [this] { return server.Origin(cloudtest::Service::Download); };
                  download->preferences = s.resolve<core::IPreferences>();
                  download->localDataFolder = dataFolder;
                  download->timings.updateCheck = std::chrono::seconds(15);
                  download->timings.package = std::chrono::seconds(20);
                  return download;
              });
          }) {
        // The editor's tap guard reads the test's clock.
        shell::ClickHandler::Instance() = shell::ClickHandler([this] { return now; });
        harness.SetLanguage(QStringLiteral("en"));
    }
    ~EditorMachineRoads() override {
        shell::ClickHandler::Instance() = shell::ClickHandler();
        QFile::remove(usbLog);
    }

    // The editor on a small design with the machine saved, its Output page open.
    void OpenOutput(const QString& machines) {
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("CraftingMachines"), machines);
        ASSERT_NO_FATAL_FAILURE(Open(testing_support::KyxDesign(
            R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" )"
            R"(material-color="#d04040" d="M20 20 L60 20 L60 60 L20 60 Z" />)",
            200, 150)));
        ASSERT_TRUE(testing_support::OpenRightPanelPage(harness, "OutputButton"));
    }
    QStringList Popups() { return harness.Navigation().Names(shell::NavigationService::Layer::Popup); }
    QQuickItem* Shown(const char* name) { return harness.FindShown(QString::fromLatin1(name)); }
    QString ShownText(const char* name) {
        QQuickItem* item = Shown(name);
        return item ? item->property("text").toString() : QString();
    }
    void Tap(const char* name) {
        now += 2000;
        QQuickItem* item = Shown(name);
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
    // Until the popup's confirm button shows this text.
    bool ConfirmReads(const QString& text) {
        return QTest::qWaitFor([&] { return ShownText("confirmButton") == text; }, 15000);
    }
};

TEST_F(EditorMachineRoads, UpdateFirmwareOnAWifiCutterHandsBothPartsOverOneOkEach) {
    testing_support::SimulatedCutter cutter(PopupLoopback(100), "a4:c1:38:0f:22:9e", "PGKESTL");
    cutter.frontEnd.setFirmwareMode(cuttersim::FirmwareMode{150, 1000});
    const std::vector<QByteArray> parts{FirmwarePart('1', 256 * 1024), FirmwarePart('2', 64 * 1024)};
    cloudtest::FirmwareOffer offer;
    offer.versionNumbers = {QStringLiteral("1.5.0")};
    offer.parts = parts;
    server.Firmware().SetLive(offer);
    OpenOutput(SavedMachine(CraftingMachineConnectionType::wifi, PopupLoopback(100)));

    Tap("updateFirmwareButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Popups() == QStringList{"CraftingFirmwareUpdatePopup"}; }, 5000));
    ASSERT_TRUE(ConfirmReads(QStringLiteral("Update Now")));
    EXPECT_EQ(ShownText("informationText"), QStringLiteral("An update is available. This will be applied in 2 parts."));
    Shot(QStringLiteral("editor-firmware-offered"));

    // Update Now downloads both parts and hands over the first; each OK after the reboot the next.
    Tap("confirmButton");
    for (int part = 1; part <= 2; ++part) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FirmwareLog(cutter).size() == std::size_t(part); }, 15000));
        EXPECT_TRUE(ShownText("informationText").startsWith(QStringLiteral("Applying update part %1 of 2").arg(part)));
        ASSERT_TRUE(ConfirmReads(QStringLiteral("OK")));
        if (part == 1)
            Shot(QStringLiteral("editor-firmware-first-part"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cutter.frontEnd.isRebooting(); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cutter.frontEnd.isRebooting(); }, 5000));
        Tap("confirmButton");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Popups().isEmpty(); }, 5000)) << Popups().join(',').toStdString();
    EXPECT_EQ(FirmwareLog(cutter), parts);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cutter.frontEnd.connectionsOpen() == 0; }, 3000));
    EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0);
}

TEST_F(EditorMachineRoads, MachineInformationOnAUsbCutterAsksThroughTheBridge) {
    OpenOutput(SavedMachine(CraftingMachineConnectionType::usb, QString()));

    Tap("machineInformationButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Popups() == QStringList{"CraftingMachineInformationPopup"}; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownText("informationText").contains("Wi-Fi Firmware Version"); }, 20000))
        << ShownText("informationText").toStdString();
    // The MAC address as it was saved.
    EXPECT_EQ(ShownText("informationText").toStdString(),
              QStringLiteral("MAC Address: a4:c1:38:0f:22:9e\r\nConnection Method: USB\r\nMachine Name: Workshop\r\n"
                             "Firmware Upgrade ID: PGKESTL\r\nMachine PID: KESTREL-C16\r\nSoftware Version: 1.4.2\r\n"
                             "Hardware Version: 2.1\r\nWi-Fi Firmware Version: 3.2.1")
                  .toStdString());
    EXPECT_TRUE(Shown("copyToClipboardButton")->isEnabled());
    EXPECT_TRUE(ReadAll(usbLog).contains("RSVER")) << "the versions came through the bridge";
    Shot(QStringLiteral("editor-machine-information-usb"));

    Tap("okButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Popups().isEmpty(); }, 5000));
}

} // namespace
