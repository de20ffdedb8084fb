#include "usbbridge/service/WorkerSet.h"

#include <system_error>

namespace usbbridge {

bool WorkerSet::Start(std::function<void()> work) {
    std::unique_lock lock(m_mutex);
    ReapLocked();
    m_workerDone.wait(lock, [this] {
        ReapLocked();
        return m_workers.size() < m_maxRunning;
    });
    Worker& worker = m_workers.emplace_back();
    try {
        worker.thread = std::thread([this, &worker, work = std::move(work)] {
            work();
            std::lock_guard doneLock(m_mutex);
            worker.done = true;
            m_workerDone.notify_all();
        });
    } catch (const std::system_error&) {
        m_workers.pop_back();
        return false;
    }
    return true;
}

void WorkerSet::JoinAll() {
    std::unique_lock lock(m_mutex);
    m_workerDone.wait(lock, [this] {
        ReapLocked();
        return m_workers.empty();
    });
}

// A worker marks itself done as its last step, so joining it is immediate.
void WorkerSet::ReapLocked() {
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace usbbridge
