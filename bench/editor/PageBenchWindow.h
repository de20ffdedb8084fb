#pragma once
// A window with the application's navigation table, services for the pages
// under measure, theme, texts and QML modules, and a timer from a navigation
// call to the first frame after it.
#include "PageBenchServices.h"
#include "Waits.h"
#include "app/AppNavigationTable.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/WindowServices.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace editor_bench {

class PageBenchWindow {
public:
    // extra registers what the pages need beyond analytics, configuration,
    // preferences, texts and the material catalogue.
    explicit PageBenchWindow(const std::function<void(shell::ServiceRegistry&)>& extra = {}) {
        static const bool once = [] {
            // Offscreen has no OpenGL; on a display (Xvfb) Qt's default scene
            // graph draws, as the application's does.
            if (QGuiApplication::platformName() == QLatin1String("offscreen"))
                QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            QQuickStyle::setStyle(QStringLiteral("Basic"));
            return true;
        }();
        Q_UNUSED(once);
        benchsupport::AddPageServices(registry, dir.filePath(QStringLiteral("settings.ini")));
        registry.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>(
            [](shell::ServiceRegistry& r) {
                return std::make_shared<editor::CraftingMaterialsService>(r.resolve<shell::IRemoteConfig>(),
                                                                          r.resolve<shell::II18n>());
            });
        if (extra)
            extra(registry);
        shell::FontRegistry::Application().Register();
        shell::ThemeColorSets::Load(colors);
        shell::AppColors::SetResources(&colors);
        theme = std::make_unique<shell::ThemeBridge>(colors);
        texts = std::make_unique<shell::LocalisationBridge>(*registry.resolve<shell::II18n>());
        shell::SetUpEngine(qml, *theme, *texts);
        window.resize(1280, 800);
        window.show();
        services = std::make_unique<shell::WindowServices>(registry, table, qml, window);
        services->RegisterInto(registry);
        benchsupport::Await(services->Navigation().NavigateAsync(QStringLiteral("/LoadingPage")), "NavigateAsync");
    }
    ~PageBenchWindow() {
        services.reset();
        shell::WindowServices::Retire(window);
        shell::AppColors::SetResources(nullptr);
    }

    shell::NavigationService& Navigation() { return services->Navigation(); }
    shell::WindowServices& Services() { return *services; }

    // Runs the action, then waits for the next frame (at most 5 s); false when none came.
    bool UntilNextFrame(const std::function<bool()>& action) {
        bool shown = false;
        auto frame = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { shown = true; });
        QElapsedTimer clock;
        clock.start();
        const bool done = action();
        while (done && !shown && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(frame);
        return done && shown;
    }
    // Navigates and waits for the first frame that shows the page.
    bool NavigateUntilShown(const QString& name, const shell::NavigationParameters& parameters = {}) {
        return UntilNextFrame([&] { return benchsupport::Await(Navigation().NavigateAsync(name, parameters),
                                                               "NavigateAsync").Success; });
    }
    // Closes every dialog and waits until the window shows none.
    void DismissDialogs() {
        services->Dialogs().DismissAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.grabWindow();
    }
    void GoBack() {
        benchsupport::Await(Navigation().GoBackAsync(), "GoBackAsync");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    shell::ServiceRegistry registry;
    const shell::NavigationTable table = app::MakeNavigationTable();
    shell::ColorResources colors;
    std::unique_ptr<shell::ThemeBridge> theme;
    std::unique_ptr<shell::LocalisationBridge> texts;
    QQmlEngine qml;
    QQuickWindow window;
    std::unique_ptr<shell::WindowServices> services;
};

} // namespace editor_bench
