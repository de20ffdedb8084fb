#pragma once
// Switches the editor page's key listening on and off around dialogs and page
// changes. Activation restarts the listener every time and subscribes once to
// ShortCutKeyEvent, which starts the listener again after a wizard closes.
// The keys count as on only when the listener took the start: one refused
// while another page is current (an arrival that the project page covered
// before it ended) leaves them off, so the next arrival turns them on.
#include "shell/events/PubSubEvent.h"

#include <QObject>

#include <memory>

namespace shell {
class EventAggregator;
class IWindowCharListenerService;
}

namespace editor {

class CraftingVMShortcutKeysService {
public:
    CraftingVMShortcutKeysService(std::shared_ptr<shell::EventAggregator> eventAggregator,
                                  std::shared_ptr<shell::IWindowCharListenerService> keys);
    ~CraftingVMShortcutKeysService();

    void ActivateShortcutKeysAndShortCutkeySubscriptions();
    void DeActivateShortcutKeysAndShortCutkeySubscriptions();
    bool IsSubscribed() const { return _shortCutKeyPressedCompletedToken.isValid(); }
    // The listener took the last start, and no deactivation came since.
    bool IsActive() const { return _active; }

private:
    void ReactivateShortCutKey();
    void StopObservingShortcutKeys();
    void StopSubscribingOnShortCutKeyEvent();

    std::shared_ptr<shell::EventAggregator> _eventAggregator;
    std::shared_ptr<shell::IWindowCharListenerService> _keys;
    shell::SubscriptionToken _shortCutKeyPressedCompletedToken;
    bool _active = false;
    // The subscription's weak hold on this service.
    QObject _alive;
};

} // namespace editor
