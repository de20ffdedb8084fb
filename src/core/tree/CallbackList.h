#pragma once
// Subscribers of one announcement. Adding and removing are safe from any
// thread; raising calls a snapshot in the order of subscription, so a handler
// may unsubscribe (or subscribe) while it runs.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace core::tree {

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        std::lock_guard lock(m_mutex);
        const int token = ++m_lastToken;
        m_handlers.emplace_back(token, std::move(handler));
        return token;
    }
    // A token that was never given, or was removed already, does nothing.
    void Remove(int token) {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_handlers, [token](const auto& entry) { return entry.first == token; });
    }
    std::size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_handlers.size();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<int, Handler>> snapshot;
        {
            std::lock_guard lock(m_mutex);
            snapshot = m_handlers;
        }
        for (const auto& entry : snapshot)
            entry.second(args...);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_lastToken = 0;
};

} // namespace core::tree
