#include "usbbridge/device/CompletionQueue.h"

#include <chrono>

namespace usbbridge {

void CompletionQueue::Push(std::int32_t sendNumber) {
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(sendNumber);
    }
    m_added.notify_one();
}

std::optional<std::int32_t> CompletionQueue::WaitTake(int milliseconds) {
    std::unique_lock lock(m_mutex);
    if (!m_added.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !m_entries.empty(); }))
        return std::nullopt;
    const std::int32_t entry = m_entries.front();
    m_entries.pop_front();
    return entry;
}

} // namespace usbbridge
