#pragma once
// Switches the editor page's key listening on and off around dialogs and page
// changes. Activation restarts the listener every time and subscribes once to
// ShortCutKeyEvent, which starts the listener again after a wizard closes.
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
    // Between an activation and the next deactivation.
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
