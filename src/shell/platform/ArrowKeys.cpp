#include "shell/platform/ArrowKeys.h"

#include "shell/events/EventAggregator.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/navigation/NavigationService.h"
#include "shell/platform/EditorPage.h"
#include "shell/platform/GuardedCall.h"
#include "shell/ui/VisualTreeHelper.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <optional>

namespace shell {
namespace {

std::optional<AppMenuItem> ArrowOf(int key) {
    switch (key) {
    case Qt::Key_Right: return AppMenuItem::RightKey;
    case Qt::Key_Left: return AppMenuItem::LeftKey;
    case Qt::Key_Up: return AppMenuItem::UpKey;
    case Qt::Key_Down: return AppMenuItem::DownKey;
    default: return std::nullopt;
    }
}

} // namespace

bool ArrowKeys::eventFilter(QObject* watched, QEvent* event) {
    // The window's own key events: items receive the same event again after it.
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (!window || event->type() != QEvent::KeyPress)
        return false;
    const std::optional<AppMenuItem> arrow = ArrowOf(static_cast<QKeyEvent*>(event)->key());
    if (!arrow || ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected ||
        VisualTreeHelper::IsTextInput(window->activeFocusItem()))
        return false;
    // The arrows move the design only while the editor is on top.
    const auto* navigation = dynamic_cast<const NavigationService*>(m_registry.tryResolve<INavigationService>().get());
    if (navigation && (navigation->ShownPageName() != EditorPage::Name() ||
                       !EditorPage::OwnsKeys(*navigation, navigation->ShownPage())))
        return false;
    if (auto events = m_registry.tryResolve<EventAggregator>())
        GuardedCall("ArrowKeys", [&] { events->GetEvent<RightClickEvent>().Publish(*arrow); });
    return false;
}

} // namespace shell
