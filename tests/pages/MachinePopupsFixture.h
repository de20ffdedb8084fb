#pragma once
// The machine information and firmware update popups against real peers:
// simulated cutters on 127.9.186.n:8080 (n from 10), the local cloud's
// download service on 127.9.186.1-5, the USB bridge's test build, the real
// machines service over the window's preferences and a recording help page.
#include "AppTableSupport.h"
#include "HelpTopicProbe.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "SimulatedCutter.h"
#include "TestPaths.h"
#include "UsbBridgeEnvironment.h"

#include "CloudTestServer.h"
#include "cloud/config/CloudEndpoints.h"
#include "core/IPreferences.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "editor/packages/PackageServiceContext.h"
#include "editor/viewmodel/MachineGetter.h"
#include "pages/machines/CraftingFirmwareUpdatePopupViewModel.h"
#include "pages/machines/CraftingMachineInformationPopupViewModel.h"
#include "shell/II18n.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/NavigationService.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace machinepopups {

using cutter::CraftingMachineConnectionType;
using cutter::CraftingMachinesItem;
using cutter::CraftingMachinesItemPtr;
using pages::CraftingFirmwareUpdatePopupViewModel;
using pages::CraftingMachineInformationPopupViewModel;
using Stage = CraftingFirmwareUpdatePopupViewModel::FirmwareUpgradeStatus;

inline QString PopupLoopback(int n) { return QStringLiteral("127.9.186.%1").arg(n); }

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A part of firmware: bytes that never open like a cutter command.
inline QByteArray FirmwarePart(char fill, int size) {
    QByteArray part(size, fill);
    part[0] = '\x7f';
    part[size - 1] = '\0';
    return part;
}

// The firmware parts the simulator took, each whole, in order.
inline std::vector<QByteArray> FirmwareLog(const testing_support::SimulatedCutter& cutter) {
    std::vector<QByteArray> parts;
    for (const auto& entry : cutter.engine.log())
        if (entry.isFirmware)
            parts.push_back(entry.raw);
    return parts;
}

inline cloudtest::ServerOptions PopupCloudOptions() {
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.186");
    return options;
}

class MachinePopupsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning());
        help.log.clear();
        shell::NavigationTable table = help.Table();
        table.page(QStringLiteral("Opener"), QStringLiteral("Stitchwork.TestPages"), QStringLiteral("ProbePage"),
                   [this](shell::ServiceRegistry&) {
                       return std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Opener"), help.log);
                   });
        harness = std::make_unique<testing_support::QuickHarness>(
            std::move(table), [this](shell::ServiceRegistry& r, const QString& dataFolder) {
                usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
                    &activation,
                    cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
                r.addInstance<cutter::IPavonisUsbFactory>(usb);
                r.addSingleton<cutter::ICraftingMachinesService>([this](shell::ServiceRegistry& s) {
                    machines = std::make_shared<cutter::CraftingMachinesService>(s.resolve<core::IPreferences>(), usb);
                    return machines;
                });
                auto download = std::make_shared<editor::PackageServiceContext>();
                download->downloadBaseUrl = [this] { return server.Origin(cloudtest::Service::Download); };
                download->localDataFolder = dataFolder;
                download->timings.updateCheck = std::chrono::seconds(15);
                download->timings.package = std::chrono::seconds(20);
                downloadContext = download;
                r.addInstance<editor::PackageServiceContext>(download);
                r.addInstance<shell::ClickHandler>(clicks);
            });
        downloadContext->preferences = harness->Registry().resolve<core::IPreferences>();
        harness->Registry().resolve<cutter::ICraftingMachinesService>();
        navigation = harness->Registry().resolve<shell::INavigationService>();
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
    }

    static CraftingMachinesItemPtr Machine(CraftingMachineConnectionType type, const QString& address) {
        auto item = std::make_shared<CraftingMachinesItem>();
        item->SetMachineName(QStringLiteral("Workshop"));
        item->SetConnectionType(type);
        if (!address.isEmpty())
            item->SetLastKnownIPAddress(address);
        item->SetMacAddress(QStringLiteral("A4:C1:38:0F:22:9E"));
        return item;
    }
    static editor::MachineGetter Getter(CraftingMachinesItemPtr item) {
        return [item]() -> QCoro::Task<CraftingMachinesItemPtr> { co_return item; };
    }
    static shell::NavigationParameters With(CraftingMachinesItemPtr item) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("MachineGetter"), QVariant::fromValue(Getter(std::move(item))));
        return parameters;
    }

    std::unique_ptr<CraftingMachineInformationPopupViewModel> Information(CraftingMachinesItemPtr item) {
        auto vm = std::make_unique<CraftingMachineInformationPopupViewModel>(
            navigation, harness->Registry().resolve<shell::IAnalytics>(), machines,
            harness->Registry().resolve<shell::II18n>(), *clicks);
        vm->Initialize(With(std::move(item)));
        return vm;
    }
    std::unique_ptr<CraftingFirmwareUpdatePopupViewModel> Firmware(CraftingMachinesItemPtr item) {
        pages::CraftingFirmwareUpdateServices services;
        services.navigation = navigation;
        services.dialogs = harness->Registry().resolve<shell::IPageDialogService>();
        services.analytics = harness->Registry().resolve<shell::IAnalytics>();
        services.machines = machines;
        services.i18n = harness->Registry().resolve<shell::II18n>();
        services.usb = usb;
        services.download = *downloadContext;
        services.clicks = clicks.get();
        auto vm = std::make_unique<CraftingFirmwareUpdatePopupViewModel>(std::move(services));
        vm->Initialize(With(std::move(item)));
        return vm;
    }
    // The popup's text once it stopped waiting.
    template <class VM>
    QString Settled(VM& vm, const QString& waiting) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return vm.InformationText() != waiting; }, 15000));
        return vm.InformationText();
    }
    QString Text(const char* key) const {
        return harness->Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
    }
    // Presses the confirm button and waits for the press to end, closing alerts
    // with their button and keeping "title|message".
    void Press(CraftingFirmwareUpdatePopupViewModel& vm) {
        bool done = false;
        auto run = [](CraftingFirmwareUpdatePopupViewModel* vm, bool* done) -> QCoro::Task<> {
            co_await vm->FirmwareUpdateConfirmButtonCliked();
            *done = true;
        };
        auto task = run(&vm, &done);
        auto& alerts = harness->Services().PageDialogs();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (alerts.OpenCount() > 0) {
                    QQuickItem* view = alerts.TopView();
                    harness->Settle();
                    auto text = [&](const char* name) {
                        QQuickItem* item = harness->Find(QString::fromLatin1(name), view);
                        return item ? item->property("text").toString() : QString();
                    };
                    shownAlerts << text("alertTitle") + "|" + text("alertMessage");
                    harness->Click(harness->Find(QStringLiteral("alertCancel"), view));
                }
                return done;
            },
            30000));
    }
    void Offer(std::vector<QByteArray> parts, QString wifiUrl = {}) {
        cloudtest::FirmwareOffer offer;
        offer.versionNumbers = {QStringLiteral("1.5.0")};
        offer.parts = std::move(parts);
        offer.wifiVersionNumber = QStringLiteral("3.3.0");
        offer.wifiDownloadUrl = std::move(wifiUrl);
        server.Firmware().SetLive(offer);
    }
    // The next request to path answers with status and body (when given) after delayMs.
    void ScriptDownload(const QString& path, std::optional<int> status, QByteArray body = {}, int delayMs = 0) {
        cloudtest::FaultScript script;
        script.service = cloudtest::Service::Download;
        script.path = path;
        script.status = status;
        if (status)
            script.body = std::move(body);
        script.delayMs = delayMs;
        server.Script(script);
    }
    QString PartFile(int n) const {
        return QDir(harness->DataFolder()).filePath(QStringLiteral("firmware-update/firmware_part%1.bin").arg(n));
    }

    cloudtest::CloudTestServer server{PopupCloudOptions()};
    testing_support::HelpTopicProbe help;
    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    cutter::AppServiceActivation activation;
    std::shared_ptr<cutter::IPavonisUsbFactory> usb;
    std::shared_ptr<cutter::CraftingMachinesService> machines;
    std::shared_ptr<editor::PackageServiceContext> downloadContext;
    std::unique_ptr<testing_support::QuickHarness> harness;
    std::shared_ptr<shell::INavigationService> navigation;
    QStringList shownAlerts;
};

} // namespace machinepopups
