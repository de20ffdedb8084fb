#include "shell/events/MessageCenter.h"

#include <algorithm>

namespace shell {

void MessageCenter::Subscribe(QObject* subscriber, const QString& message, Handler handler) {
    m_subscriptions.push_back({subscriber, message, std::move(handler)});
}

void MessageCenter::Unsubscribe(QObject* subscriber, const QString& message) {
    std::erase_if(m_subscriptions, [&](const Subscription& s) {
        return !s.subscriber || (s.subscriber == subscriber && s.message == message);
    });
}

void MessageCenter::Send(const QString& message, const QVariant& argument) {
    std::erase_if(m_subscriptions, [](const Subscription& s) { return !s.subscriber; });
    // A copy: handlers may subscribe or unsubscribe while they run.
    const std::vector<Subscription> current = m_subscriptions;
    for (const Subscription& s : current) {
        if (s.subscriber && s.message == message)
            s.handler(argument);
    }
}

} // namespace shell
