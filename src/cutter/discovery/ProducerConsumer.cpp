#include "cutter/discovery/ProducerConsumer.h"

#include <QCoro/QCoroSignal>

namespace cutter::detail {

void ProducerConsumer::Produce(Item o) {
    {
        QMutexLocker lock(&listLock);
        queue.push_back(std::move(o));
    }
    emit produced();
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
        co_await qCoro(this, &ProducerConsumer::produced);
    }
}

} // namespace cutter::detail
