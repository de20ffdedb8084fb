#include "cutter/discovery/ProducerConsumer.h"

#include <QTimer>

namespace cutter::detail {

struct ProducerConsumer::ItemAwaiter {
    ProducerConsumer& owner;
    bool await_ready() {
        QMutexLocker lock(&owner.listLock);
        return !owner.queue.empty();
    }
    void await_suspend(std::coroutine_handle<> consumer) { owner.waiting = consumer; }
    void await_resume() const noexcept {}
};

void ProducerConsumer::Produce(Item o) {
    {
        QMutexLocker lock(&listLock);
        queue.push_back(std::move(o));
    }
    if (const auto consumer = std::exchange(waiting, nullptr))
        QTimer::singleShot(0, this, [consumer] { consumer.resume(); });
}

std::optional<ProducerConsumer::Item> ProducerConsumer::TryTake() {
    QMutexLocker lock(&listLock);
    if (queue.empty())
        return std::nullopt;
    // GCC 12 at -O2 falsely warns that the moved optional<QString> may be uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    std::optional<Item> item(std::in_place, std::move(queue.front()));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    queue.pop_front();
    return item;
}

QCoro::Task<ProducerConsumer::Item> ProducerConsumer::Consume() {
    for (;;) {
        if (auto item = TryTake())
            co_return std::move(*item);
        co_await ItemAwaiter{*this};
    }
}

} // namespace cutter::detail
