#pragma once
// Ctrl + mouse wheel and the right-click context menu over the whole window.
// Watches the window's own events and never consumes them. The context menu
// is built anew at every right click from MenuTables::ContextMenu; its items
// and its opening and closing are published as RightClickEvent.
#include "shell/IWindowPointerListenerService.h"
#include "shell/menu/AppMenuItem.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWindow;

namespace shell {

class MenuFlyouts;
class NavigationService;
class ServiceRegistry;

class WindowPointerListenerService final : public QObject, public IWindowPointerListenerService {
    Q_OBJECT
public:
    WindowPointerListenerService(ServiceRegistry& registry, const NavigationService& navigation,
                                 MenuFlyouts& flyouts, QWindow& window);
    ~WindowPointerListenerService() override;

    void StartObserving(std::function<void()> zoomIn, std::function<void()> zoomOut) override;
    void StopObserving() override;
    void StartObservingRightClick(const QString& pageType) override;
    void StopObservingRightClick() override;

    // The context menu last opened, while it lives (for tests and screenshots).
    QObject* ContextMenu() const { return m_lastMenu.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void ContextMenu_Closed();

private:
    void OnWheel(const QPointF& angleDelta);
    void OpenContextMenu(QPointF position);
    QObject* CreateContextMenu();
    void Publish(AppMenuItem member);
    void PublishHeldClosing();

    ServiceRegistry& m_registry;
    const NavigationService& m_navigation;
    MenuFlyouts& m_flyouts;
    QWindow& m_window;
    bool isCtrlPressed = false;
    std::function<void()> _pointerWheelZoomIn;
    std::function<void()> _pointerWheelZoomOut;
    // Each start subscribes once more.
    int m_wheelSubscriptions = 0;
    int m_rightClickSubscriptions = 0;
    QPointer<QObject> m_lastMenu;
    // A closing waiting for the click or tap that closed the menu to end.
    bool m_closingHeld = false;
    bool m_touching = false;
};

} // namespace shell
