#pragma once
// The hand-over point between the platform application and the USB channel:
// a background activation that carries an application-service connection is
// raised as AppServiceStartedEvent. Here the bridge's announcement on its
// socket is that activation. The application object owns one of these and
// gives it to the USB factory.
#include "cutter/usb/platform/BackgroundActivatedEventArgs.h"

#include <functional>
#include <utility>
#include <vector>

namespace cutter {

class AppServiceActivation;

using AppServiceStartedEventHandler = std::function<void(
    AppServiceActivation& sender, const AppServiceTriggerDetails& details, const BackgroundActivatedEventArgs& args)>;

class AppServiceActivation {
public:
    // Raises AppServiceStartedEvent for application-service triggers; other
    // triggers, or an activation nobody listens for, raise nothing.
    void OnBackgroundActivated(const BackgroundActivatedEventArgs& args);

    int SubscribeAppServiceStartedEvent(AppServiceStartedEventHandler handler);
    void UnsubscribeAppServiceStartedEvent(int subscription);

private:
    std::vector<std::pair<int, AppServiceStartedEventHandler>> m_handlers;
    int m_lastSubscription = 0;
};

} // namespace cutter
