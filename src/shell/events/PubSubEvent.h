#pragma once
// An app-wide event of the event aggregator: publish/subscribe by event type.
// Subscribers run on the publisher's thread. A subscription may name a context
// object; it is then dropped when that object is destroyed, so the event never
// keeps a subscriber alive. Subscribing and publishing are safe from any thread.
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

namespace shell {

class SubscriptionToken {
public:
    SubscriptionToken() = default;
    explicit SubscriptionToken(quint64 id) : _id(id) {}
    bool isValid() const { return _id != 0; }
    quint64 id() const { return _id; }
    friend bool operator==(SubscriptionToken, SubscriptionToken) = default;

private:
    quint64 _id = 0;
};

template <typename... Payload>
class PubSubEvent {
public:
    using Handler = std::function<void(const Payload&...)>;

    virtual ~PubSubEvent() = default;

    SubscriptionToken Subscribe(Handler handler, QObject* context = nullptr) {
        QMutexLocker lock(&_mutex);
        const SubscriptionToken token(++_lastId);
        _subscriptions.emplace(token.id(), Subscription{std::move(handler), context, context != nullptr});
        return token;
    }

    void Unsubscribe(SubscriptionToken token) {
        QMutexLocker lock(&_mutex);
        _subscriptions.erase(token.id());
    }

    bool Contains(SubscriptionToken token) const {
        QMutexLocker lock(&_mutex);
        return _subscriptions.count(token.id()) != 0;
    }

    // With no subscriber this does nothing.
    void Publish(const Payload&... payload) {
        std::vector<Handler> toCall;
        {
            QMutexLocker lock(&_mutex);
            for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
                if (it->second.hasContext && !it->second.context) {
                    it = _subscriptions.erase(it);
                    continue;
                }
                toCall.push_back(it->second.handler);
                ++it;
            }
        }
        // Outside the lock, so a handler may unsubscribe or publish again.
        for (const auto& handler : toCall)
            handler(payload...);
    }

private:
    struct Subscription {
        Handler handler;
        QPointer<QObject> context;
        bool hasContext = false;
    };

    mutable QMutex _mutex;
    std::map<quint64, Subscription> _subscriptions;
    quint64 _lastId = 0;
};

} // namespace shell
