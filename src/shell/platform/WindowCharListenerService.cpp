#include "shell/platform/WindowCharListenerService.h"

#include "shell/menu/ICraftingMachineCanvasPage.h"
#include "shell/menu/ShortcutKeyCodes.h"
#include "shell/navigation/NavigationService.h"
#include "shell/platform/EditorPage.h"
#include "shell/platform/GuardedCall.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>

#include <algorithm>

namespace shell {
namespace {

namespace Codes = ShortcutKeyCodes;

// The platform's virtual keys of the six keys the listener follows.
constexpr int VirtualShift = 16;
constexpr int VirtualControl = 17;
constexpr int _number0Key = 48;
constexpr int _number9Key = 57;
constexpr int _equalsKey = 187;
constexpr int _minusKey = 189;

// The virtual key of a followed key, else 0. The keypad's minus is another
// key; the shifted forms on the common layout are the same keys, so a key
// released with Shift held still leaves the list.
int VirtualKeyOf(const QKeyEvent& event) {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Shift: return VirtualShift;
    case Qt::Key_Control: return VirtualControl;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return keypad ? 0 : _equalsKey;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return keypad ? 0 : _minusKey;
    case Qt::Key_9:
    case Qt::Key_ParenLeft: return keypad ? 0 : _number9Key;
    case Qt::Key_0:
    case Qt::Key_ParenRight: return keypad ? 0 : _number0Key;
    default: return 0;
    }
}

// The character the press types as far as shortcuts go: Ctrl+letter its
// control character, the digits 9 and 0 themselves; 0 for anything else.
std::int32_t CharacterOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    if (control && !(modifiers & (Qt::AltModifier | Qt::MetaModifier)) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (event.key() == Qt::Key_9)
            return Codes::Number9;
        if (event.key() == Qt::Key_0)
            return Codes::Number0;
    }
    return 0;
}

} // namespace

WindowCharListenerService::WindowCharListenerService(const NavigationService& navigation, QWindow& window)
    : m_navigation(navigation), m_window(window) {
    m_window.installEventFilter(this);
}

WindowCharListenerService::~WindowCharListenerService() { m_window.removeEventFilter(this); }

bool WindowCharListenerService::StartObserving(const QString& pageType) {
    // Nothing to observe while start-up routes. A refusal leaves listening as it was.
    QQuickItem* page = m_navigation.ShownPage();
    const QString current = m_navigation.ShownPageName();
    if (current != QLatin1String("LoadingPage") && page && current == pageType) {
        _srcPage = page;
        _srcPageType = pageType;
        // Several resumers after one suspension (the page's return and the
        // wizard's closing event) must not outlast the next suspension.
        m_observing = true;
    }
    return m_observing && _srcPage && _srcPageType == pageType;
}

void WindowCharListenerService::StopObserving() { m_observing = false; }

bool WindowCharListenerService::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window || !m_observing)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // What the page throws is reported; the key stays consumed.
        bool forwarded = true;
        GuardedCall("Shortcut", [&] { forwarded = CoreWindow_KeyDown(*static_cast<QKeyEvent*>(event)); });
        return forwarded;
    }
    case QEvent::KeyRelease:
        CoreWindow_KeyUp(*static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Keys released while the window was in the background do not stay held.
        _virtualKeyPressed.clear();
        return false;
    default:
        return false;
    }
}

bool WindowCharListenerService::CoreWindow_KeyDown(const QKeyEvent& event) {
    bool forwarded = false;
    auto forward = [this, &forwarded](std::int32_t code) { forwarded = PassEventToUiToolkit(code) || forwarded; };
    if (event.key() == Qt::Key_Delete)
        forward(Codes::Del);
    const int virtualKey = VirtualKeyOf(event);
    if (virtualKey != 0 &&
        std::find(_virtualKeyPressed.begin(), _virtualKeyPressed.end(), virtualKey) == _virtualKeyPressed.end())
        _virtualKeyPressed.push_back(virtualKey);
    if (IsVirtualControlAndPressedKey(_minusKey))
        forward(Codes::CtrlMinus);
    if (IsVirtualControlAndPressedKey(_equalsKey))
        forward(Codes::CtrlEquals);
    if (IsVirtualControlAndPressedKey(_number9Key))
        forward(Codes::Number9);
    if (IsVirtualControlAndPressedKey(_number0Key))
        forward(Codes::Number0);
    if (const std::int32_t character = CharacterOf(event))
        forward(IsVirtualControlAndShiftPressed() ? character + Codes::ControlAndShiftOffset : character);
    return forwarded;
}

void WindowCharListenerService::CoreWindow_KeyUp(const QKeyEvent& event) {
    const int virtualKey = VirtualKeyOf(event);
    std::erase(_virtualKeyPressed, virtualKey);
}

bool WindowCharListenerService::IsVirtualControlAndPressedKey(int virtualKey) const {
    auto held = [this](int key) {
        return std::find(_virtualKeyPressed.begin(), _virtualKeyPressed.end(), key) != _virtualKeyPressed.end();
    };
    return held(VirtualControl) && held(virtualKey);
}

bool WindowCharListenerService::IsVirtualControlAndShiftPressed() const {
    return IsVirtualControlAndPressedKey(VirtualShift);
}

bool WindowCharListenerService::PassEventToUiToolkit(std::int32_t keyCode) {
    if (!_srcPage || _srcPageType != EditorPage::Name())
        return false;
    ICraftingMachineCanvasPage* page = EditorPage::Contract(_srcPage);
    if (!page || !EditorPage::OwnsKeyWhileTyping(m_navigation, _srcPage, keyCode))
        return false;
    page->HandleMenuItemEvent(_srcPageType, keyCode, QString(), QString());
    return true;
}

} // namespace shell
