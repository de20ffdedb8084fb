// The cutter pages on screen: opening the add-a-cutter wizard until the first
// frame with every step view built, and the saved machines page with 500
// machines (its reload alone, and navigating to it until its first frame).
#include "PageBenchServices.h"
#include "Waits.h"

#include "app/AppNavigationTable.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "pages/machines/ManageMachinesViewModel.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/WindowServices.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QCoro/QCoroTask>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

// The application's rows in a window over a temporary settings file, with
// `machines` saved cutters.
struct PageWindow {
    explicit PageWindow(int machines) {
        static const bool once = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            QQuickStyle::setStyle(QStringLiteral("Basic"));
            shell::FontRegistry::Application().Register();
            return true;
        }();
        Q_UNUSED(once);
        benchsupport::AddPageServices(registry, dir.filePath(QStringLiteral("settings.ini")));
        registry.addSingleton<cutter::ICraftingMachinesService>([](shell::ServiceRegistry& r) {
            return std::make_shared<cutter::CraftingMachinesService>(r.resolve<core::IPreferences>(), nullptr);
        });
        auto service = registry.resolve<cutter::ICraftingMachinesService>();
        for (int n = 0; n < machines; ++n) {
            cutter::CraftingMachinesItem item;
            item.SetMachineName(QStringLiteral("Cutter %1").arg(n));
            item.SetMacAddress(QStringLiteral("a4:c1:38:%1:%2:%3").arg(n / 10000).arg(n / 100 % 100).arg(n % 100));
            item.SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
            service->AddOrMergeMachine(item);
        }
        if (machines > 0)
            service->SetDefaultMachine(*service->Machines().back());
        shell::ThemeColorSets::Load(colors);
        shell::AppColors::SetResources(&colors);
        texts = std::make_unique<shell::LocalisationBridge>(*registry.resolve<shell::II18n>());
        shell::SetUpEngine(qml, theme, *texts);
        window.resize(1280, 800);
        window.show();
        services = std::make_unique<shell::WindowServices>(registry, table, qml, window);
        services->RegisterInto(registry);
        benchsupport::Await(services->Navigation().NavigateAsync(QStringLiteral("/LoadingPage")), "NavigateAsync");
    }
    ~PageWindow() {
        shell::WindowServices::Retire(window);
        services.reset();
        shell::AppColors::SetResources(nullptr);
    }
    // From the navigation call to the first frame that shows the page; false when it did not show.
    bool NavigateToFirstFrame(benchmark::State& state, const QString& name) {
        bool shown = false;
        auto frame = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { shown = true; });
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const auto result = benchsupport::Await(services->Navigation().NavigateAsync(name), "NavigateAsync");
        while (result.Success && !shown && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        QObject::disconnect(frame);
        benchsupport::Await(services->Navigation().GoBackAsync(), "GoBackAsync");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return result.Success && shown;
    }
    void Run(benchmark::State& state, const QString& name) {
        for (auto _ : state) {
            state.PauseTiming();
            if (!NavigateToFirstFrame(state, name)) {
                state.SkipWithError("the page was not shown");
                break;
            }
            state.ResumeTiming();
        }
    }

    QTemporaryDir dir;
    shell::ServiceRegistry registry;
    const shell::NavigationTable table = app::MakeNavigationTable();
    shell::ColorResources colors;
    shell::ThemeBridge theme{colors};
    std::unique_ptr<shell::LocalisationBridge> texts;
    QQmlEngine qml;
    QQuickWindow window;
    std::unique_ptr<shell::WindowServices> services;
};

void BM_OpenNewConnectionFirstFrame(benchmark::State& state) {
    PageWindow page(0);
    page.Run(state, QStringLiteral("NewConnection"));
}
// Repetitions report the median among their aggregates.
BENCHMARK(BM_OpenNewConnectionFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

// The reload the page runs each time it is shown; meant to stay under one 16 ms frame.
void BM_ManageMachinesReload500(benchmark::State& state) {
    PageWindow page(500);
    shell::ClickHandler clicks;
    pages::ManageMachinesViewModel vm(page.registry.resolve<shell::IAnalytics>(), nullptr,
                                      page.registry.resolve<cutter::ICraftingMachinesService>(),
                                      page.registry.resolve<shell::INavigationService>(), clicks);
    for (auto _ : state) {
        vm.GetAvailableMachines();
        benchmark::DoNotOptimize(vm.MachinesModel()->rowCount());
    }
}
BENCHMARK(BM_ManageMachinesReload500)->Unit(benchmark::kMillisecond);

void BM_OpenManageMachines500FirstFrame(benchmark::State& state) {
    PageWindow page(500);
    page.Run(state, QStringLiteral("ManageMachines"));
}
BENCHMARK(BM_OpenManageMachines500FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace
