#pragma once
// Shortcut keys of the editor page: while the current page is of the observed
// type, key presses become key codes (ShortcutKeyCodes) handed to the page's
// HandleMenuItemEvent. Listening is on or off: a second start adds nothing
// and one stop ends it, however many starts came before.
#include <QString>

namespace shell {

class IWindowCharListenerService {
public:
    virtual ~IWindowCharListenerService() = default;
    // pageType: the page's navigation name ("CraftingMachineCanvasPage").
    virtual void StartObserving(const QString& pageType) = 0;
    virtual void StopObserving() = 0;
};

} // namespace shell
