#include "shell/platform/DesktopWindowServices.h"

#include "shell/platform/MenuFlyouts.h"
#include "shell/platform/MenuService.h"
#include "shell/platform/WindowCharListenerService.h"
#include "shell/platform/WindowPointerListenerService.h"
#include "shell/platform/WindowsToolbarTitleService.h"

#include <QQuickWindow>

namespace shell {

DesktopWindowServices::DesktopWindowServices(ServiceRegistry& registry, const NavigationService& navigation,
                                             QQmlEngine& engine, QQuickWindow& window)
    : m_flyouts(std::make_unique<MenuFlyouts>(engine, window)),
      m_menus(std::make_unique<MenuService>(registry, navigation, *m_flyouts)),
      m_pointer(std::make_unique<WindowPointerListenerService>(registry, navigation, *m_flyouts, window)),
      m_keys(std::make_unique<WindowCharListenerService>(navigation, window)),
      m_title(std::make_unique<WindowsToolbarTitleService>(window)) {}

DesktopWindowServices::~DesktopWindowServices() = default;

} // namespace shell
