#pragma once
// The desktop head's services of one window: the menu bar, the pointer and
// key listeners and the window title (WindowServices registers them).
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace shell {

class MenuFlyouts;
class MenuService;
class NavigationService;
class ServiceRegistry;
class WindowCharListenerService;
class WindowPointerListenerService;
class WindowsToolbarTitleService;

class DesktopWindowServices {
public:
    DesktopWindowServices(ServiceRegistry& registry, const NavigationService& navigation, QQmlEngine& engine,
                          QQuickWindow& window);
    ~DesktopWindowServices();

    MenuService& Menus() { return *m_menus; }
    WindowPointerListenerService& Pointer() { return *m_pointer; }
    WindowCharListenerService& Keys() { return *m_keys; }
    WindowsToolbarTitleService& Title() { return *m_title; }

private:
    std::unique_ptr<MenuFlyouts> m_flyouts;
    std::unique_ptr<MenuService> m_menus;
    std::unique_ptr<WindowPointerListenerService> m_pointer;
    std::unique_ptr<WindowCharListenerService> m_keys;
    std::unique_ptr<WindowsToolbarTitleService> m_title;
};

} // namespace shell
