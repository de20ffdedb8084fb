#include "cutter/usb/platform/AppServiceActivation.h"

#include <algorithm>

namespace cutter {

void AppServiceActivation::OnBackgroundActivated(const BackgroundActivatedEventArgs& args) {
    if (!args.TriggerDetails)
        return;
    // A handler may unsubscribe while the event is raised.
    const auto handlers = m_handlers;
    for (const auto& [subscription, handler] : handlers)
        handler(*this, *args.TriggerDetails, args);
}

int AppServiceActivation::SubscribeAppServiceStartedEvent(AppServiceStartedEventHandler handler) {
    m_handlers.emplace_back(++m_lastSubscription, std::move(handler));
    return m_lastSubscription;
}

void AppServiceActivation::UnsubscribeAppServiceStartedEvent(int subscription) {
    std::erase_if(m_handlers, [subscription](const auto& entry) { return entry.first == subscription; });
}

} // namespace cutter
