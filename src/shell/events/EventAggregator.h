#pragma once
// Hands out one shared instance per event type.
#include <QMutex>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace shell {

class EventAggregator {
public:
    template <typename Event>
    Event& GetEvent() {
        QMutexLocker lock(&_mutex);
        auto& slot = _events[std::type_index(typeid(Event))];
        if (!slot)
            slot = std::shared_ptr<void>(new Event(), [](void* event) { delete static_cast<Event*>(event); });
        return *static_cast<Event*>(slot.get());
    }

private:
    QMutex _mutex;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _events;
};

} // namespace shell
