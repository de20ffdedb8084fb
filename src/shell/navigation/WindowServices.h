#pragma once
// The navigation, region, dialog and alert services of one window, built over
// its content item with one view factory. Closing the window ends every
// dialog and alert still awaited.
#include "shell/dialogs/DialogService.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/NavigationService.h"
#include "shell/navigation/ViewFactory.h"

#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace shell {

class DesktopWindowServices;
class ServiceRegistry;

class WindowServices {
public:
    WindowServices(ServiceRegistry& registry, const NavigationTable& table, QQmlEngine& engine, QQuickWindow& window);
    ~WindowServices();

    ViewFactory& Views() { return *m_views; }
    NavigationService& Navigation() { return *m_navigation; }
    DialogService& Dialogs() { return *m_dialogs; }
    PageDialogService& PageDialogs() { return *m_pageDialogs; }
    DesktopWindowServices& Desktop() { return *m_desktop; }

    // After the services are gone: one more frame lets the scene graph drop the
    // textures of the released views (else the window's end leaks them), then hides.
    static void Retire(QQuickWindow& window);

    // Registers the services (borrowed: they live as long as this object).
    void RegisterInto(ServiceRegistry& registry);

private:
    class CloseWatch;
    std::unique_ptr<ViewFactory> m_views;
    std::unique_ptr<NavigationService> m_navigation;
    std::unique_ptr<DialogService> m_dialogs;
    std::unique_ptr<PageDialogService> m_pageDialogs;
    std::unique_ptr<DesktopWindowServices> m_desktop;
    std::unique_ptr<CloseWatch> m_closeWatch;
    QQmlEngine* m_engine = nullptr;
};

} // namespace shell
