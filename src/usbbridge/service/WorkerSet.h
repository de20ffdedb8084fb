#pragma once
// Runs each request on a thread of its own, so a "recv" that waits does not
// hold up the requests behind it. The number of threads at once is capped.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace usbbridge {

class WorkerSet {
public:
    explicit WorkerSet(std::size_t maxRunning) : m_maxRunning(maxRunning) {}
    ~WorkerSet() { JoinAll(); }
    WorkerSet(const WorkerSet&) = delete;
    WorkerSet& operator=(const WorkerSet&) = delete;

    // Waits while the cap is reached; false when no thread could be started.
    bool Start(std::function<void()> work);
    void JoinAll();

private:
    struct Worker {
        std::thread thread;
        bool done = false;
    };

    void ReapLocked();

    std::size_t m_maxRunning;
    std::mutex m_mutex;
    std::condition_variable m_workerDone;
    std::list<Worker> m_workers;
};

} // namespace usbbridge
