#include "shell/platform/WindowPointerListenerService.h"

#include "shell/II18n.h"
#include "shell/events/EventAggregator.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/menu/MenuTables.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/platform/EditorPage.h"
#include "shell/platform/GuardedCall.h"
#include "shell/platform/MenuFlyouts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

namespace shell {
namespace {

using MenuTables::Condition;

// The grouping items take the Object menu's states of the same moment, so both
// menus follow one rule, read off the selection as the menu opens.
bool IsEnabled(Condition condition, AppMenuItem member, const ICraftingMachineCanvasPageViewModel& editor,
               const ICraftingMachineCanvasPageViewModel::EnabledStates& objectMenu) {
    switch (condition) {
    case Condition::Always: return true;
    case Condition::Undo: return editor.UndoIsAvailable();
    case Condition::Redo: return editor.RedoIsAvailable();
    case Condition::Selection: return editor.HasSelection();
    case Condition::Paste: return editor.CanPaste();
    case Condition::Group:
    case Condition::Ungroup:
    case Condition::Attach:
    case Condition::Detach: {
        const auto state = objectMenu.find(member);
        return state == objectMenu.end() || state->second;
    }
    }
    return true;
}

} // namespace

WindowPointerListenerService::WindowPointerListenerService(ServiceRegistry& registry,
                                                           const NavigationService& navigation,
                                                           MenuFlyouts& flyouts, QWindow& window)
    : m_registry(registry), m_navigation(navigation), m_flyouts(flyouts), m_window(window) {
    m_window.installEventFilter(this);
}

WindowPointerListenerService::~WindowPointerListenerService() {
    m_window.removeEventFilter(this);
    delete m_lastMenu.data();
}

void WindowPointerListenerService::StartObserving(std::function<void()> zoomIn, std::function<void()> zoomOut) {
    _pointerWheelZoomIn = std::move(zoomIn);
    _pointerWheelZoomOut = std::move(zoomOut);
    ++m_wheelSubscriptions;
}

void WindowPointerListenerService::StopObserving() {
    m_wheelSubscriptions = std::max(0, m_wheelSubscriptions - 1);
    _pointerWheelZoomIn = nullptr;
    _pointerWheelZoomOut = nullptr;
}

void WindowPointerListenerService::StartObservingRightClick(const QString&) { ++m_rightClickSubscriptions; }

void WindowPointerListenerService::StopObservingRightClick() {
    m_rightClickSubscriptions = std::max(0, m_rightClickSubscriptions - 1);
}

bool WindowPointerListenerService::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (m_wheelSubscriptions > 0 && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            isCtrlPressed = event->type() == QEvent::KeyPress;
        break;
    case QEvent::Wheel:
        OnWheel(static_cast<QWheelEvent*>(event)->angleDelta());
        break;
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // Opened once the press is delivered, so the press neither closes
            // the new menu nor lands on one of its items.
            const QPointF position = press->scenePosition();
            for (int i = 0; i < m_rightClickSubscriptions; ++i)
                QMetaObject::invokeMethod(
                    this, [this, position] { OpenContextMenu(position); }, Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // After the release has reached the page.
        if (m_closingHeld && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            QMetaObject::invokeMethod(this, &WindowPointerListenerService::PublishHeldClosing, Qt::QueuedConnection);
        break;
    case QEvent::TouchBegin:
        m_touching = true;
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        m_touching = false;
        if (m_closingHeld)
            QMetaObject::invokeMethod(this, &WindowPointerListenerService::PublishHeldClosing, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

void WindowPointerListenerService::OnWheel(const QPointF& angleDelta) {
    if (!isCtrlPressed)
        return;
    for (int i = 0; i < m_wheelSubscriptions; ++i) {
        const auto& zoom = angleDelta.y() > 0 ? _pointerWheelZoomIn : _pointerWheelZoomOut;
        if (zoom)
            GuardedCall("WheelZoom", zoom);
    }
}

void WindowPointerListenerService::Publish(AppMenuItem member) {
    if (auto events = m_registry.tryResolve<EventAggregator>())
        events->GetEvent<RightClickEvent>().Publish(member);
}

QObject* WindowPointerListenerService::CreateContextMenu() {
    ICraftingMachineCanvasPageViewModel* editor = EditorPage::CurrentViewModel(m_navigation);
    const ICraftingMachineCanvasPageViewModel::EnabledStates objectMenu =
        editor ? editor->ObjectMenuEnabledActions() : ICraftingMachineCanvasPageViewModel::EnabledStates{};
    auto i18n = m_registry.tryResolve<II18n>();
    auto events = m_registry.tryResolve<EventAggregator>();
    QObject* menu = m_flyouts.NewMenu();
    if (!menu)
        return nullptr;
    menu->setObjectName(QStringLiteral("contextMenu"));
    for (const MenuTables::ContextRow& row : MenuTables::ContextMenu()) {
        if (row.kind == MenuTables::RowKind::Separator) {
            MenuFlyouts::AppendItem(menu, m_flyouts.NewSeparator());
            continue;
        }
        const QString key = QString::fromLatin1(row.text);
        const AppMenuItem member = row.action;
        QObject* item = m_flyouts.NewItem(i18n ? i18n->GetString(key) : key, [events, member] {
            if (events)
                events->GetEvent<RightClickEvent>().Publish(member);
        });
        if (!item)
            continue;
        item->setObjectName(QStringLiteral("menuItem_") + AppMenuItemName(member));
        if (editor)
            item->setProperty("enabled", IsEnabled(row.condition, member, *editor, objectMenu));
        MenuFlyouts::AppendItem(menu, item);
    }
    PublishHeldClosing();
    if (events)
        events->GetEvent<RightClickEvent>().Publish(AppMenuItem::ContextMenuOpen);
    return menu;
}

void WindowPointerListenerService::OpenContextMenu(QPointF position) {
    QObject* menu = CreateContextMenu();
    if (!menu)
        return;
    // Every way of closing, with a choice or without, publishes the closing.
    connect(menu, SIGNAL(closed()), this, SLOT(ContextMenu_Closed()));
    m_lastMenu = menu;
    MenuFlyouts::OpenAt(menu, position);
    // Again, so this filter runs before the popup layer's, which takes the
    // press or touch that closes the menu.
    m_window.installEventFilter(this);
}

void WindowPointerListenerService::ContextMenu_Closed() {
    if (QObject* menu = sender())
        menu->deleteLater();
    // A press beside the menu closes it before the page gets that press: the
    // click or tap belongs to the menu, so the closing is told once it ends.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || m_touching) {
        m_closingHeld = true;
        return;
    }
    Publish(AppMenuItem::ContextMenuClosed);
}

void WindowPointerListenerService::PublishHeldClosing() {
    if (std::exchange(m_closingHeld, false))
        Publish(AppMenuItem::ContextMenuClosed);
}

} // namespace shell
