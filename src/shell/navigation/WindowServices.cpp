#include "shell/navigation/WindowServices.h"

#include "shell/helpers/LayoutServices.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/MenuService.h"
#include "shell/platform/WindowCharListenerService.h"
#include "shell/platform/WindowPointerListenerService.h"
#include "shell/platform/WindowsToolbarTitleService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

namespace shell {
namespace {

// The registry shares ownership; these services belong to the window.
template <class T>
std::shared_ptr<T> Borrowed(T& service) {
    return std::shared_ptr<T>(&service, [](T*) {});
}

} // namespace

// Sees the window's close event before the window goes.
class WindowServices::CloseWatch : public QObject {
public:
    explicit CloseWatch(std::function<void()> onClose) : m_onClose(std::move(onClose)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close)
            m_onClose();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClose;
};

WindowServices::WindowServices(ServiceRegistry& registry, const NavigationTable& table, QQmlEngine& engine,
                               QQuickWindow& window)
    : m_views(std::make_unique<ViewFactory>(engine)),
      m_navigation(std::make_unique<NavigationService>(registry, table, *m_views, window.contentItem())) {
    QQuickItem* dialogLayer = m_navigation->LayerItem(NavigationService::Layer::Dialog);
    m_dialogs = std::make_unique<DialogService>(registry, table, *m_views, dialogLayer);
    m_pageDialogs = std::make_unique<PageDialogService>(*m_views, dialogLayer);
    m_desktop = std::make_unique<DesktopWindowServices>(registry, *m_navigation, engine, window);
    m_closeWatch = std::make_unique<CloseWatch>([this] {
        m_pageDialogs->DismissAll();
        m_dialogs->DismissAll();
    });
    window.installEventFilter(m_closeWatch.get());
    m_engine = &engine;
    LayoutServices::Attach(m_engine, &registry);
}

WindowServices::~WindowServices() {
    LayoutServices::Detach(m_engine);
    m_desktop.reset();
    m_pageDialogs.reset();
    m_dialogs.reset();
    m_navigation.reset();
}

void WindowServices::Retire(QQuickWindow& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window.isVisible()) {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
    window.hide();
    QCoreApplication::processEvents();
}

void WindowServices::RegisterInto(ServiceRegistry& registry) {
    registry.addInstance<INavigationService>(Borrowed<INavigationService>(*m_navigation));
    registry.addInstance<IRegionManager>(Borrowed<IRegionManager>(*m_navigation));
    registry.addInstance<IDialogService>(Borrowed<IDialogService>(*m_dialogs));
    registry.addInstance<IPageDialogService>(Borrowed<IPageDialogService>(*m_pageDialogs));
    registry.addInstance<IMenuService>(Borrowed<IMenuService>(m_desktop->Menus()));
    registry.addInstance<IWindowPointerListenerService>(Borrowed<IWindowPointerListenerService>(m_desktop->Pointer()));
    registry.addInstance<IWindowCharListenerService>(Borrowed<IWindowCharListenerService>(m_desktop->Keys()));
    registry.addInstance<IWindowsToolbarTitleService>(Borrowed<IWindowsToolbarTitleService>(m_desktop->Title()));
}

} // namespace shell
