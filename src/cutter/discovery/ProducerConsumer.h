#pragma once
// First-in-first-out hand-over of probe results to the scan's consumer. The
// consumer awaits instead of blocking, so it may share the probes' thread.
#include <QCoro/QCoroTask>
#include <QMutex>
#include <QObject>
#include <QString>

#include <coroutine>
#include <deque>
#include <optional>

namespace cutter::detail {

class ProducerConsumer : public QObject {
    Q_OBJECT
public:
    using Item = std::optional<QString>;

    void Produce(Item o);
    // The oldest item, waiting until there is one. No time-out.
    QCoro::Task<Item> Consume();

private:
    struct ItemAwaiter;
    std::optional<Item> TryTake();

    QMutex listLock;
    std::deque<Item> queue;
    // The consumer waiting for an item; resumed from the event loop, never
    // from inside Produce, so a producer is not re-entered.
    std::coroutine_handle<> waiting;
};

} // namespace cutter::detail
