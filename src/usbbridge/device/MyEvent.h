#pragma once
// A manual-reset event: once set it stays set, and every wait returns at once.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace usbbridge {

class MyEvent {
public:
    void Set() {
        {
            std::lock_guard lock(m_mutex);
            m_set = true;
        }
        m_changed.notify_all();
    }

    bool IsSet() const {
        std::lock_guard lock(m_mutex);
        return m_set;
    }

    // True when the event is (or becomes) set within the wait.
    bool Wait(int milliseconds) const {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0),
                                  [this] { return m_set; });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_set = false;
};

} // namespace usbbridge
