// Handing a 20 MB firmware part to the cutter with the firmware popup's OK:
// over TCP to a cutter-sim process taking firmware (127.9.186.200) and
// through the USB bridge's test build. Each run downloads a small first part
// and the large second one from the local cloud and hands the first over;
// only the press that hands the large part over is timed (bytes per second).
// Memory: the process's resident size before that press and its peak during
// it (the peak is reset just before), the local cloud in the same process.
#include "ChildProcess.h"
#include "Waits.h"
#include "EditorBenchSupport.h"
#include "PeakMemory.h"
#include "TestPaths.h"

#include "CloudTestServer.h"
#include "cutter/ICutterConnection.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "editor/viewmodel/MachineGetter.h"
#include "pages/machines/CraftingFirmwareUpdatePopupViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/platform/Analytics.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/viewmodels/ClickHandler.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

namespace {

using Popup = pages::CraftingFirmwareUpdatePopupViewModel;
using Stage = Popup::FirmwareUpgradeStatus;

constexpr qint64 kPartBytes = 20 * 1024 * 1024;
constexpr int kRebootMs = 300;
const QString kCutterAddress = QStringLiteral("127.9.186.200");

// A part that never opens like a cutter command.
QByteArray Part(char fill, qint64 size) {
    QByteArray part(size, fill);
    part[0] = '\x7f';
    return part;
}

void Pump(int ms) {
    QDeadlineTimer until(ms);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

bool PumpUntil(const std::function<bool()>& condition, int ms) {
    QDeadlineTimer until(ms);
    while (!condition()) {
        if (until.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The peak resident size counts again from now (Linux: clear_refs 5).
void ResetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The popup's services over a temporary folder, with the local cloud offering
// a 1 KB part and a 20 MB part.
struct HandOver {
    explicit HandOver(std::shared_ptr<cutter::IPavonisUsbFactory> usbFactory) : usb(std::move(usbFactory)) {
        cloudtest::ServerOptions options;
        options.addressBlock = QStringLiteral("127.9.186");
        server = std::make_unique<cloudtest::CloudTestServer>(options);
        cloudtest::FirmwareOffer offer;
        offer.versionNumbers = {QStringLiteral("1.5.0")};
        offer.parts = {Part('1', 1024), Part('2', kPartBytes)};
        server->Firmware().SetLive(offer);

        auto config = std::make_shared<shell::RemoteConfigStatic>();
        preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        i18n = std::make_shared<shell::I18n>(*config, preferences.get());
        machines = std::make_shared<cutter::CraftingMachinesService>(preferences, usb);
    }
    ~HandOver() { popup.reset(); }

    // A new popup on the machine, until it offers the update.
    bool Offered(cutter::CraftingMachinesItemPtr machine) {
        popup.reset();
        pages::CraftingFirmwareUpdateServices services;
        services.navigation = navigation;
        services.analytics = std::make_shared<shell::Analytics>();
        services.machines = machines;
        services.i18n = i18n;
        services.usb = usb;
        services.clicks = &clicks;
        services.download.preferences = preferences;
        services.download.downloadBaseUrl = [this] { return server->Origin(cloudtest::Service::Download); };
        services.download.localDataFolder = dir.path();
        services.download.timings.updateCheck = std::chrono::seconds(30);
        services.download.timings.package = std::chrono::minutes(5);
        popup = std::make_unique<Popup>(std::move(services));
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("MachineGetter"),
                       QVariant::fromValue(editor::MachineGetter(
                           [machine]() -> QCoro::Task<cutter::CraftingMachinesItemPtr> { co_return machine; })));
        popup->Initialize(parameters);
        return PumpUntil([this] { return popup->Stage() == Stage::UpgradeAvailable; }, 30000);
    }
    // One press of the confirm button, to its end.
    void Press() { benchsupport::Await(popup->FirmwareUpdateConfirmButtonCliked(),
                                       "FirmwareUpdateConfirmButtonCliked"); }

    QTemporaryDir dir;
    std::unique_ptr<cloudtest::CloudTestServer> server;
    std::shared_ptr<core::IPreferences> preferences;
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<cutter::IPavonisUsbFactory> usb;
    std::shared_ptr<cutter::CraftingMachinesService> machines;
    std::shared_ptr<editor_bench::NoNavigation> navigation = std::make_shared<editor_bench::NoNavigation>();
    shell::ClickHandler clicks{[] { return qint64(0); }};
    std::unique_ptr<Popup> popup;
};

cutter::CraftingMachinesItemPtr Machine(cutter::CraftingMachineConnectionType type, const QString& address) {
    auto machine = std::make_shared<cutter::CraftingMachinesItem>();
    machine->SetMachineName(QStringLiteral("Bench"));
    machine->SetConnectionType(type);
    if (!address.isEmpty())
        machine->SetLastKnownIPAddress(address);
    return machine;
}

// Runs the road per iteration: `firstPartTaken` and `largePartTaken` wait
// after their press until the cutter took that part whole and can be reached
// again, false when it did not.
void Run(benchmark::State& state, HandOver& road, const cutter::CraftingMachinesItemPtr& machine,
         const std::function<bool()>& firstPartTaken, const std::function<bool()>& largePartTaken) {
    double peakDuring = 0, residentBefore = 0, growth = 0;
    for (auto _ : state) {
        if (!road.Offered(machine)) {
            const std::string error = "the update was not offered: " + road.popup->InformationText().toStdString();
            state.SkipWithError(error.c_str());
            return;
        }
        road.Press(); // downloads both parts and hands over the small one
        if (road.popup->Stage() != Stage::UpgradeInProgress || !firstPartTaken()) {
            state.SkipWithError("the first part was not handed over");
            return;
        }
        const double resident = benchsupport::ResidentMiB();
        residentBefore = std::max(residentBefore, resident);
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        road.Press();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const double peak = benchsupport::PeakResidentMiB();
        peakDuring = std::max(peakDuring, peak);
        growth = std::max(growth, peak - resident);
        if (road.popup->Stage() != Stage::UpgradeComplete || !largePartTaken()) {
            state.SkipWithError("the large part was not handed over whole");
            return;
        }
    }
    road.popup.reset();
    state.SetBytesProcessed(state.iterations() * kPartBytes);
    state.counters["part_MiB"] = double(kPartBytes) / (1024 * 1024);
    state.counters["rss_MiB_before"] = residentBefore;
    state.counters["peak_MiB_during"] = peakDuring;
    // What the hand-over itself added at its peak, the most of any iteration.
    state.counters["growth_MiB"] = growth;
}

void HandOver20MBOverTcp(benchmark::State& state) {
    // The cutter in a process of its own, so its copy of the part is not counted here.
    QProcess cutterProcess;
    benchsupport::TieToThisProcess(cutterProcess);
    cutterProcess.start(testing_support::ProgramPath("cutter-sim"),
                        {QStringLiteral("--address"), kCutterAddress, QStringLiteral("--head"), QStringLiteral("PGKESTL"),
                         QStringLiteral("--no-log"), QStringLiteral("--firmware"),
                         QStringLiteral("150,%1").arg(kRebootMs)});
    QByteArray printed;
    const auto read = [&] {
        printed += cutterProcess.readAllStandardOutput();
        return printed;
    };
    if (!PumpUntil([&] { return read().contains("cutter-sim on"); }, 10000)) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    // Waits for the simulator to log a part of this size, then for its reboot.
    const auto taken = [&](qint64 size) {
        const QByteArray line = "<firmware, " + QByteArray::number(size) + " bytes>";
        const bool logged = PumpUntil([&] { return read().contains(line); }, 60000);
        printed.clear();
        Pump(kRebootMs + 200);
        return logged;
    };
    HandOver road(nullptr);
    Run(state, road, Machine(cutter::CraftingMachineConnectionType::wifi, kCutterAddress),
        [&] { return taken(1024); }, [&] { return taken(kPartBytes); });
    cutterProcess.terminate();
    cutterProcess.waitForFinished(5000);
}
BENCHMARK(HandOver20MBOverTcp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void HandOver20MBThroughTheBridge(benchmark::State& state) {
    QTemporaryDir logDir;
    const QString deviceLog = logDir.filePath(QStringLiteral("usb-device.log"));
    qputenv("PAVONIS_USB_APPBRIDGE_TIMINGS",
            "mainLoopStepMs=10,writeConfirmWaitMs=25,sendIdleMs=5,readPauseMs=5,readStepMs=20,longWritePollMs=20");
    qputenv("PAVONIS_SIM_USB", "present");
    qputenv("PAVONIS_SIM_USB_LOG", deviceLog.toLocal8Bit());
    {
        cutter::AppServiceActivation activation;
        auto usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
            &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
        if (!benchsupport::Await(usb->IsAvailable(), "IsAvailable")) {
            state.SkipWithError("the test bridge did not start");
        } else {
            // Until the simulated device got this many more bytes and the bridge
            // opens it again (one open device at a time).
            qint64 seen = 0;
            const auto grew = [&](qint64 atLeast) {
                const bool arrived =
                    PumpUntil([&] { return QFileInfo(deviceLog).size() - seen >= atLeast; }, 60000);
                seen = QFileInfo(deviceLog).size();
                std::shared_ptr<cutter::ICutterConnection> again;
                PumpUntil([&] { return (again = benchsupport::Await(usb->CreateConnection(),
                                                                    "CreateConnection")) != nullptr; }, 10000);
                if (again)
                    again->Close();
                Pump(100);
                return arrived && again;
            };
            HandOver road(usb);
            Run(state, road, Machine(cutter::CraftingMachineConnectionType::usb, QString()),
                [&] { return grew(1024); }, [&] { return grew(kPartBytes); });
        }
    }
    qunsetenv("PAVONIS_USB_APPBRIDGE_TIMINGS");
    qunsetenv("PAVONIS_SIM_USB");
    qunsetenv("PAVONIS_SIM_USB_LOG");
}
BENCHMARK(HandOver20MBThroughTheBridge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)
    ->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
