#pragma once
// Shortcut keys of the editor page: while the page shown (a modal page or the
// top of the main stack) is of the observed type, key presses become key codes (ShortcutKeyCodes) handed to the page's
// HandleMenuItemEvent. Listening is on or off: a second start adds nothing
// and one stop ends it, however many starts came before. A start refused (the
// page shown is another, or start-up still routes) says so, so no caller
// takes the keys for on when they are off.
#include <QString>

namespace shell {

class IWindowCharListenerService {
public:
    virtual ~IWindowCharListenerService() = default;
    // pageType: the page's navigation name ("CraftingMachineCanvasPage").
    // True when key presses go to a page of that type after the call.
    virtual bool StartObserving(const QString& pageType) = 0;
    virtual void StopObserving() = 0;
};

} // namespace shell
