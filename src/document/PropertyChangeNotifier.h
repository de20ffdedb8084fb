#pragma once
// Raises property-change notifications by property name to subscribed
// handlers, synchronously on the calling thread.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace document {

class PropertyChangeNotifier {
public:
    PropertyChangeNotifier() = default;
    // Subscriptions belong to the object, not to its value: a copy starts
    // with none and an assignment keeps the target's own.
    PropertyChangeNotifier(const PropertyChangeNotifier&) {}
    PropertyChangeNotifier& operator=(const PropertyChangeNotifier&) { return *this; }

    using Handler = std::function<void(std::string_view propertyName)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler) {
        m_handlers.emplace_back(++m_lastId, std::move(handler));
        return m_lastId;
    }
    void Unsubscribe(int id) {
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }

protected:
    void RaisePropertyChanged(std::string_view propertyName) {
        // A handler may unsubscribe while being called, so walk a copy.
        const auto handlers = m_handlers;
        for (const auto& entry : handlers) entry.second(propertyName);
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_lastId = 0;
};

} // namespace document
