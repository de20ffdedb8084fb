#pragma once
// The cloud message channel as pages see it: an observer hooked under a name
// receives every message the channel fetches, on the channel's own thread,
// while its hooking object lives (it is held weakly).
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cloud {

enum class LarkspurDataType : std::int32_t { kyx = 0 };

// A message's parameters as (key, value) pairs, in their order.
using LarkspurParameters = std::vector<std::pair<QString, QString>>;
// Called on the channel's thread with the hooking object, the message id, its
// parameters and the sender's name (shown when the user is asked); the
// returned task is not waited for.
using LarkspurReceiveFn = std::function<QCoro::Task<>(QPointer<QObject>, QString, LarkspurParameters, QString)>;
// Identifies one hook; compared by identity, never by value.
using LarkspurObserverToken = std::shared_ptr<const std::int32_t>;

class ILarkspurMessageReceiver {
public:
    virtual ~ILarkspurMessageReceiver() = default;

    virtual LarkspurObserverToken HookObserver(QObject* receiver, std::vector<LarkspurDataType> types, QString name,
                                               LarkspurReceiveFn recvDataFn) = 0;
    // Removes the observer of the token and every observer hooked under name.
    virtual void UnhookObserver(LarkspurObserverToken token, QString name) = 0;
};

} // namespace cloud
