#pragma once
// Subscribes a handler that always runs on the UI thread: a publish from
// another thread is queued to the context object, which lives there. The
// subscription lapses with the context, so it never keeps its owner alive.
#include "shell/events/PubSubEvent.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <tuple>

namespace shell {

template <typename... Payload, typename Handler>
SubscriptionToken SubscribeOnUiThread(PubSubEvent<Payload...>& event, QObject* context, Handler handler) {
    QPointer<QObject> guard(context);
    return event.Subscribe(
        [guard, handler](const Payload&... payload) {
            if (!guard)
                return;
            if (QThread::currentThread() == guard->thread()) {
                handler(payload...);
                return;
            }
            QMetaObject::invokeMethod(
                guard.data(),
                [handler, values = std::make_tuple(payload...)] { std::apply(handler, values); },
                Qt::QueuedConnection);
        },
        context);
}

} // namespace shell
