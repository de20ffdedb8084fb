// From the project page's Send to the send dialog's first page against an
// answering simulated cutter: over TCP on loopback (block 127.9.240) and
// through the USB bridge's test build. Only that stretch is timed; closing
// the dialog and its connection between iterations is not.
#include "SimulatorEngine.h"
#include "Waits.h"
#include "TcpFrontEnd.h"
#include "core/SystemClock.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "document/CraftingDocument.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "pages/project/CraftingProjectViewModel.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/Analytics.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/viewmodels/ClickHandler.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTemporaryDir>

#include <chrono>
#include <sstream>
#include "TestPaths.h"

namespace {

QString Loopback(int n) { return QStringLiteral("127.9.240.%1").arg(n); }

std::shared_ptr<document::ICraftingDocument> OneCut() {
    std::istringstream kyx(
        R"(<kyx version="1.0" width="300mm" height="300mm" viewBox="0 0 300 300" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#ffffff" )"
        R"(d="M 20 20 L 60 20 L 60 60 Z" /></kyx>)");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(kyx);
    return doc;
}

// Opens the send dialog as the window's navigation would: made and initialised.
class DialogOpener final : public shell::INavigationService {
public:
    explicit DialogOpener(editor::SendToCutterServices services) : m_services(std::move(services)) {}
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString, shell::NavigationParameters parameters,
                                                       std::optional<bool>, bool) override {
        m_services.Navigation = this;
        dialog = std::make_unique<editor::SendToCutterPopupPageViewModel>(m_services);
        dialog->Initialize(parameters);
        co_return shell::NavigationResult::Ok();
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters) override {
        co_return shell::NavigationResult::Ok();
    }
    std::unique_ptr<editor::SendToCutterPopupPageViewModel> dialog;

private:
    editor::SendToCutterServices m_services;
};

struct Road {
    explicit Road(std::shared_ptr<cutter::IPavonisUsbFactory> usb = nullptr) {
        auto config = std::make_shared<shell::RemoteConfigStatic>();
        auto preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        auto i18n = std::make_shared<shell::I18n>(*config, preferences.get());
        auto catalogue = std::make_shared<editor::CraftingMaterialsService>(config, i18n);
        auto analytics = std::make_shared<shell::Analytics>();

        editor::SendToCutterServices dialog;
        dialog.Analytics = analytics;
        dialog.I18n = i18n;
        dialog.Clicks = &clicks;
        dialog.Preferences = preferences;
        dialog.Catalogue = catalogue;
        dialog.FactoryMaker = std::make_shared<cutter::KestrelCommandFactoryFactory>();
        dialog.Clock = core::SystemClock::shared();
        opener = std::make_shared<DialogOpener>(dialog);

        editor::CraftingProjectServices project;
        project.Analytics = analytics;
        project.I18n = i18n;
        project.Preferences = preferences;
        project.Catalogue = catalogue;
        project.Navigation = opener;
        project.UsbFactory = std::move(usb);
        project.Clicks = &clicks;
        page = std::make_unique<editor::CraftingProjectViewModel>(std::move(project));
    }
    void Open(cutter::CraftingMachineConnectionType type, const QString& address) {
        auto machine = std::make_shared<cutter::CraftingMachinesItem>();
        machine->SetConnectionType(type);
        machine->SetLastKnownIPAddress(address);
        machine->SetMachineSize(cutter::CraftingMachineSize::_12inch);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("OriginalCraftingDocument"), QVariant::fromValue(OneCut()));
        parameters.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine));
        editor::CraftingMaterialColorSettings settings{QStringLiteral("12-inch-by-12-inch")};
        settings.CraftingMat = QStringLiteral("12-inch-by-12-inch");
        settings.MaterialSizeWidthInMm = settings.MaterialSizeHeightInMm = 304.8f;
        parameters.Add(QStringLiteral("CraftingMaterialColorSettings"), QVariant::fromValue(settings));
        page->Initialize(parameters);
    }
    // Send, then until the dialog shows its first page; false when it did not.
    bool SendToFirstPage() {
        benchsupport::Await(page->OnSendToCutter(), "OnSendToCutter");
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (opener->dialog && opener->dialog->VisiblePage() != editor::SendToCutterPage::None)
                return true;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        return false;
    }
    // Closes the dialog and its connection and lets the peers settle.
    void CloseDialog() {
        opener->dialog.reset();
        QDeadlineTimer settle(50);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    QTemporaryDir dir;
    shell::ClickHandler clicks{[] { return qint64(0); }};
    std::shared_ptr<DialogOpener> opener;
    std::unique_ptr<editor::CraftingProjectViewModel> page;
};

void Run(benchmark::State& state, Road& road) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!road.SendToFirstPage()) {
            state.SkipWithError("the dialog did not reach its first page");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        road.CloseDialog();
    }
}

void SendToFirstPageOverTcp(benchmark::State& state) {
    cuttersim::SimulatorEngine engine;
    engine.setKeepLog(false);
    cuttersim::TcpFrontEnd cutter(engine, QHostAddress(Loopback(1)));
    if (!cutter.listen()) {
        state.SkipWithError("the simulator cannot listen");
        return;
    }
    Road road;
    road.Open(cutter::CraftingMachineConnectionType::wifi, Loopback(1));
    Run(state, road);
}
BENCHMARK(SendToFirstPageOverTcp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void SendToFirstPageOverUsb(benchmark::State& state) {
    qputenv("PAVONIS_USB_APPBRIDGE_TIMINGS",
            "mainLoopStepMs=10,writeConfirmWaitMs=25,sendIdleMs=5,readPauseMs=5,readStepMs=20,longWritePollMs=20");
    qputenv("PAVONIS_SIM_USB", "present");
    cutter::AppServiceActivation activation;
    auto usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
    // The bridge starts once per run, before the first Send.
    if (!benchsupport::Await(usb->IsAvailable(), "IsAvailable")) {
        state.SkipWithError("the test bridge did not start");
        return;
    }
    Road road(usb);
    road.Open(cutter::CraftingMachineConnectionType::usb, QString());
    Run(state, road);
}
BENCHMARK(SendToFirstPageOverUsb)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
