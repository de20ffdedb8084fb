#pragma once
// Send numbers of the writes the send thread saw complete, in order.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace usbbridge {

class CompletionQueue {
public:
    void Push(std::int32_t sendNumber);
    // Takes the oldest entry, waiting at most the given time for one.
    std::optional<std::int32_t> WaitTake(int milliseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_added;
    std::deque<std::int32_t> m_entries;
};

} // namespace usbbridge
