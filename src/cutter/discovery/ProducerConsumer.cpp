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
    Item item = std::move(queue.front());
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
