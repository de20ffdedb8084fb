#pragma once
// The editor page's shortcut keys. While observing, key presses on the window
// become key codes (ShortcutKeyCodes) for the observed page's
// HandleMenuItemEvent: Ctrl+letter 1 to 26, Ctrl+Shift+letter that plus
// 10001, Delete 127, Ctrl with minus, equals, 9 or 0 as 31, 187, 57, 48, and
// the digits 9 and 0 as 57 and 48. Codes come from key() and the modifiers,
// never text(), which differs between window systems. A press is consumed
// only when a code is forwarded. A key belongs to what is on top: codes are
// dropped while a text field anywhere has focus (but for the keys that edit no
// text from a field that passes them on, EditorPage::OwnsKeyWhileTyping),
// while a popup, modal page or dialog covers the page, and while focus lies
// outside the page (an open menu).
#include "shell/IWindowCharListenerService.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

class QKeyEvent;
class QQuickItem;
class QWindow;

namespace shell {

class NavigationService;

class WindowCharListenerService final : public QObject, public IWindowCharListenerService {
    Q_OBJECT
public:
    WindowCharListenerService(const NavigationService& navigation, QWindow& window);
    ~WindowCharListenerService() override;

    bool StartObserving(const QString& pageType) override;
    void StopObserving() override;

    // Held keys among the six it follows, as the platform's virtual keys.
    const std::vector<int>& PressedKeys() const { return _virtualKeyPressed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the codes went to the page.
    bool CoreWindow_KeyDown(const QKeyEvent& event);
    void CoreWindow_KeyUp(const QKeyEvent& event);
    bool IsVirtualControlAndPressedKey(int virtualKey) const;
    bool IsVirtualControlAndShiftPressed() const;
    // False when the code was dropped.
    bool PassEventToUiToolkit(std::int32_t keyCode);

    const NavigationService& m_navigation;
    QWindow& m_window;
    std::vector<int> _virtualKeyPressed;
    QPointer<QQuickItem> _srcPage;
    QString _srcPageType;
    bool m_observing = false;
};

} // namespace shell
