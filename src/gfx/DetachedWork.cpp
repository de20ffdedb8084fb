#include "gfx/DetachedWork.h"

#include "gfx/CancelScope.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace gfx::DetachedWork {

namespace {

struct Worker {
    std::thread thread;
    bool ended = false;
};

struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    std::list<Worker> threads;
    int running = 0;

    // Under the mutex: the threads of works that ended, joined (their own end is moments away).
    void Reap() {
        for (auto it = threads.begin(); it != threads.end();) {
            if (!it->ended) {
                ++it;
                continue;
            }
            if (it->thread.joinable())
                it->thread.join();
            it = threads.erase(it);
        }
    }
};

// Never destroyed: a work still running when the process ends must find it whole.
Workers& TheWorkers() {
    static Workers* workers = new Workers;
    return *workers;
}

std::atomic<bool> programEnds{false};

void RunScoped(const std::function<void()>& body, const std::atomic<bool>* cancel) {
    const CancelScope end(&programEnds);
    const CancelScope own(cancel);
    body();
}

} // namespace

void Launch(std::function<void()> body, std::shared_ptr<const std::atomic<bool>> cancel) {
    Workers& workers = TheWorkers();
    std::unique_lock lock(workers.mutex);
    workers.Reap();
    Worker& worker = workers.threads.emplace_back();
    auto task = std::make_shared<std::function<void()>>(std::move(body));
    try {
        worker.thread = std::thread([&workers, &worker, task, cancel]() mutable {
            RunScoped(*task, cancel.get());
            // What the work held goes before the work counts as ended.
            task.reset();
            cancel.reset();
            const std::lock_guard ending(workers.mutex);
            worker.ended = true;
            --workers.running;
            workers.ended.notify_all();
        });
        ++workers.running;
    } catch (const std::system_error&) {
        workers.threads.pop_back();
        lock.unlock();
        RunScoped(*task, cancel.get());
    }
}

int Running() {
    Workers& workers = TheWorkers();
    const std::lock_guard lock(workers.mutex);
    return workers.running;
}

bool EndWithin(std::chrono::milliseconds grace) {
    programEnds.store(true);
    Workers& workers = TheWorkers();
    std::unique_lock lock(workers.mutex);
    workers.ended.wait_for(lock, grace, [&] { return workers.running == 0; });
    workers.Reap();
    return workers.running == 0;
}

} // namespace gfx::DetachedWork
